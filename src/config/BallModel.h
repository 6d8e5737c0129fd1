#pragma once
#include <string>

// One ball skin. Its sprite is "Images/" + Image, its template
// "Prefabs/Gameplay/Balls/Ball_" + Id.
struct BallModel {
    int id = 0;  // 1 to 20
    int price = 0;
    std::string name;
    std::string image;
};

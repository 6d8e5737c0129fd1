#pragma once
#include <string>

// One ball skin. Its sprite is "Images/" + image, its template
// "Prefabs/Gameplay/Balls/Ball_" + id.
struct BallModel {
    int id = 0;  // 1 to 20
    int price = 0;
    std::string name;
    std::string image;
};

#pragma once
#include <string>

// One ball skin. Its sprite is "Images/" + Image, its template
// "Prefabs/Gameplay/Balls/Ball_" + Id.
struct BallModel {
    int Id = 0;  // 1 to 20
    int Price = 0;
    std::string Name;
    std::string Image;
};

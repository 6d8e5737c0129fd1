#pragma once

// The ball's motion and squash tuning from the general table, read once per level.
// Speeds in units a second, accelerations in units a second squared, scales as
// factors of the ball's rest shape.
struct BallTuning {
    float swipeSpeed = 0;   // tower turn, degrees per pixel of drag a second, in a 540-wide picture at 60 Hz
    float floorHeight = 3;  // the distance between two floors
    float jumpHeight = 0, jumpSpeed = 0, jumpAcceleration = 0;
    float fallSpeed = 0, fallAcceleration = 0;
    int fallDestroyFromFloor = 3;  // floors fallen through in a row from which the ball smashes
    float boostSpeed = 0, boostAcceleration = 0;
    int boostNumFloor = 0;  // floors a boost carries the ball through
    float minSpeed = 0, maxSpeed = 0;
    float scaleBotSpeed = 0, scaleBot = 1;                      // the squash on landing
    float scaleTopHeight = 0, scaleTopSpeed = 0, scaleTop = 1;  // the stretch near the top of a jump
    float scaleDieSpeed = 0, scaleDie = 0;
};

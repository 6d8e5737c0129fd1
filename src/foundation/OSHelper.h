#pragma once

namespace MyClasses {

// Device-facing helpers of the foundation library.
class OSHelper {
public:
    // The analytics gate: true when the program starts; the analytics layer refreshes
    // it at every focus gain from the network's reachability.
    static bool IsInternetAvailable;
};

}  // namespace MyClasses

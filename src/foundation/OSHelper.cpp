#include "foundation/OSHelper.h"

namespace MyClasses {

bool OSHelper::IsInternetAvailable = true;

}  // namespace MyClasses

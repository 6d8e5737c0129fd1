#include "platform/services/DesktopNotifier.h"

namespace tw {

// A page has no desktop notification service: the reminder stays with its caller, which
// keeps it and shows it at the next start, as on a desktop without one.
bool DesktopNotifier::Show(const std::string&, const std::string&) { return false; }

}  // namespace tw

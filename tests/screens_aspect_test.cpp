/*
 * Runs a table of device models and screen sizes through ScreenAspect::Classify and checks which
 * of four shared layout flags comes out true, if one does.
 */
#include <gtest/gtest.h>

#include "screens/ScreenAspect.h"

TEST(ScreenAspect, ClassifiesByAspectAndModel) {
    struct Case {
        const char* model;
        int w, h;
        // The address of the one flag that must be true, null when none may be: 1200 / 2000 = 0.6
        // expects the 7-inch flag, 1536 / 2048 = 0.75 the 4-by-3 one.
        bool* expected;
    };
    const Case cases[] = {
        {"Linux x86_64", 1080, 2340, &ScreenAspect::Current().isTallScreen},
        {"Linux x86_64", 540, 1000, &ScreenAspect::Current().isTallScreen},  // exactly 0.54
        {"Linux x86_64", 1080, 1920, nullptr},                               // 0.5625: the common screen
        {"Linux x86_64", 1200, 2000, &ScreenAspect::Current().isTablet7Inch},
        {"Linux x86_64", 1400, 2100, &ScreenAspect::Current().isTablet10Inch},
        {"Linux x86_64", 1536, 2048, &ScreenAspect::Current().isTablet4By3},
        {"Linux x86_64", 1000, 1000, nullptr},
        {"iPhone6,1", 1536, 2048, nullptr},  // a small old phone keeps the plain layout
    };
    bool* flags[] = {&ScreenAspect::Current().isTallScreen, &ScreenAspect::Current().isTablet4By3,
                     &ScreenAspect::Current().isTablet10Inch, &ScreenAspect::Current().isTablet7Inch};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.model);
        ScreenAspect::Classify(c.model, c.w, c.h);
        // Compares addresses, so a flag left true by the row before fails here too.
        for (bool* flag : flags) EXPECT_EQ(*flag, flag == c.expected);
    }
    ScreenAspect::Reset();
}

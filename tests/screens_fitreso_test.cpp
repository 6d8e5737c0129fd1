/*
 * Runs Classify over a table of screens and checks that the device model and the width divided by
 * the height turn on the expected layout flag and no other.
 */
#include <gtest/gtest.h>

#include "screens/FitReso.h"

TEST(FitReso, ClassifiesByAspectAndModel) {
    struct Case {
        const char* model;
        int w, h;
        bool* expected;
    };
    // The ratios run 0.46, 0.54, 0.5625, 0.6, 0.67, 0.75 and 1. The last row repeats 0.75 to show
    // the iPhone model winning over the iPad shape.
    const Case cases[] = {
        {"Linux x86_64", 1080, 2340, &FitReso::IS_ASPECT_9_18_ABOVE},
        {"Linux x86_64", 540, 1000, &FitReso::IS_ASPECT_9_18_ABOVE},  // exactly 0.54
        {"Linux x86_64", 1080, 1920, nullptr},                        // 0.5625: the common screen
        {"Linux x86_64", 1200, 2000, &FitReso::IS_TABLET_7_INCH},
        {"Linux x86_64", 1400, 2100, &FitReso::IS_TABLET_10_INCH},
        {"Linux x86_64", 1536, 2048, &FitReso::IS_IPAD},
        {"Linux x86_64", 1000, 1000, nullptr},
        {"iPhone6,1", 1536, 2048, &FitReso::IS_IPHONE_5S_BELOW},
    };
    bool* flags[] = {&FitReso::IS_ASPECT_9_18_ABOVE, &FitReso::IS_IPHONE_5S_BELOW, &FitReso::IS_IPAD,
                     &FitReso::IS_TABLET_10_INCH, &FitReso::IS_TABLET_7_INCH};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.model);
        FitReso::Classify(c.model, c.w, c.h);
        // The flags are static, so this also catches one left on by an earlier case; a null
        // expected matches none.
        for (bool* flag : flags) EXPECT_EQ(*flag, flag == c.expected);
    }
    FitReso::Reset();
}

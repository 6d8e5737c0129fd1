// What the desktop tells about its user: the language from the locale variables in
// their order, and the initials of the account's name for a picture.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/services/InitialsAvatar.h"

TEST(DesktopLanguage, TheLocaleVariablesAreReadInTheirOrder) {
    // An empty variable passes the choice on to the next one, and so does C.UTF-8 in LC_ALL, which
    // leaves Spanish from LANG. A plain C in LANG gives English, and an unrecognised code gives
    // Unknown.
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "German"},
        {"", "fr_FR.UTF-8", "es_ES.UTF-8", "French"},
        {"", "", "vi_VN.UTF-8", "Vietnamese"},
        {"C.UTF-8", "", "es_ES.UTF-8", "Spanish"},
        {"", "", "C", "English"},
        {"", "", "xx_YY.UTF-8", "Unknown"},
    };
    // Clears any language set directly, so that the variables decide.
    tw::Device::SetSystemLanguage("");
    for (const auto& c : cases) {
        ::setenv("LC_ALL", c.all, 1);
        ::setenv("LC_MESSAGES", c.messages, 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(tw::Device::SystemLanguage(), c.language) << c.all << "|" << c.messages << "|" << c.lang;
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // row.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
}

TEST(InitialsAvatar, TakesTheFirstAndLastInitials) {
    EXPECT_EQ(tw::InitialsAvatar::Initials("ada byron lovelace"), "AL");
    EXPECT_EQ(tw::InitialsAvatar::Initials("  root "), "R");
    // The initial is a whole character, although É takes two bytes in UTF-8.
    EXPECT_EQ(tw::InitialsAvatar::Initials("Élodie"), "É");
    EXPECT_EQ(tw::InitialsAvatar::Initials(""), "?");
}

#include "rewards/banner.h"

#include "console/console.h"

// Lines 1 to 12 and 14 are 72 characters, line 13 is 61: the right frame stops at
// line 12 and the left one starts at line 3, so the picture leans like a tilted board.
const std::array<std::string_view, 14> banner_lines = {
    "        /                    .                                        II",
    "       /                                           .                  II",
    "     II  ZZZZZZZZZZZZZZZZZ          AAAA        VV                VV  II",
    "     II  ZZZZZZZZZZZZZZZZZ         AA  AA        VV              VV   II",
    "     II                ZZZ        AA    AA        VV            VV    II",
    "     II              ZZZ          AA    AA        VV            VV    II",
    "     II            ZZZ           AA      AA        VV          VV     II",
    "     II          ZZZ            AA        AA        VV        VV      II",
    "     II        ZZZ              AA        AA        VV        VV      II",
    "     II      ZZZ               AAAAAAAAAAAAAA        VV      VV       II",
    "     II    ZZZ                AA            AA        VV    VV        II",
    "     II  ZZZ                  AA            AA        VV    VV        II",
    "     II  ZZZZZZZZZZZZZZZZZ   AA              AA        VV  VV",
    "     II  ZZZZZZZZZZZZZZZZZ  AA                AA        VVVV           .",
};

void show_banner(Console& con) {
  for (std::string_view line : banner_lines) print_text(con, line, true);
}

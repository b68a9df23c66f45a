#include <string>

#include "game/core/language.hpp"
#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

// The credits have scrolled onto the screen once this many frames have passed; only then does
// a key end the sequence.
constexpr int kCreditsEnterFrames = 320;

// The end picture: player 2's kiwi (in a two-player game) and the eight rescued kiwis, each
// wearing its accessory, the even ones facing right.
void DrawKiwis() {
    platform::SetScale(-1, 1);
    if (CurrentPlayers == 1) spr_rezo.draw(144, 336, 30);
    for (int k = 0; k < 8; ++k) {
        if (k % 2 == 0) platform::SetScale(-1, 1);
        const int x = 176 + 32 * k;
        const int y = k < 4 ? 336 : 368;
        spr_rezo.draw(x, y, 0);
        spr_accessories.draw(x, y, k);
        platform::SetScale(1, 1);
    }
}

}  // namespace

int ReadEndCredits(const std::string& path) {
    const int file = platform::ReadFile(path);
    if (file == 0) {  // the file layer has printed one line naming it
        endgamecredits = {};
        return -1;
    }
    int count = 0;
    do {
        std::string line = platform::ReadLine(file);
        if (!line.empty() && line[0] == '$') line = Translate(line.substr(1));
        endgamecredits[static_cast<size_t>(count)] = std::move(line);
        ++count;
    } while (!platform::Eof(file) && count < static_cast<int>(endgamecredits.size()));
    platform::CloseFile(file);
    return count;
}

int endgame() {
    stopmusic();
    flushcontrols();
    ReadEndCredits(kEndCreditsFile);
    for (int j = 1;; ++j) {
        handlemusic(0, 1.0f);
        platform::Cls();
        platform::WaitTimer(timer);
        platform::DrawImage(img_end, 0, 0);
        DrawKiwis();
        for (int k = 0; k < static_cast<int>(endgamecredits.size()); ++k) {
            const std::string& line = endgamecredits[static_cast<size_t>(k)];
            if (!line.empty()) txt_main.draw(line, 320, 640 + 32 * k - j / 2, 1, 1);
        }
        platform::Flip();
        if (anykey() && j > kCreditsEnterFrames) return 0;
    }
}

}  // namespace game

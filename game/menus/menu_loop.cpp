#include "game/menus/menu_loop.hpp"

#include <span>
#include <string>

#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/gfx/assets.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_load.hpp"
#include "game/level/level_loop.hpp"
#include "game/menus/menu_screens.hpp"
#include "game/menus/menus.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr int kTitleItems = 5;
constexpr int kEndSequence = 17;

// What the title keeps between its visits: the backdrops and the scroll's frame counter, which
// goes on from where it stopped each time the title is shown again.
struct TitleScreen {
    int back = 0;
    int middle = 0;
    int front = 0;
    int frame = 0;
};

// Draws a backdrop twice, side by side, scrolled left by `s` pixels (0 to -639).
void DrawScrolled(int image, int s, int y) {
    platform::DrawImage(image, static_cast<float>(s), static_cast<float>(y));
    platform::DrawImage(image, static_cast<float>(s + 640), static_cast<float>(y));
}

void DrawTitle(const TitleScreen& title, int selected) {
    const int c = title.frame;
    platform::DrawImage(title.back, -320, 0);
    platform::DrawImage(title.back, 320, 0);
    DrawScrolled(title.middle, (-c) / 4 % 640, 50);
    DrawScrolled(title.front, (-c) / 2 % 640, 100);
    spr_logo.draw(320, 240, 0);
    if (!LTitle.empty()) txt_main.draw(LTitle, 320, 320, 1, 1);
    DrawMenuItems({&txt_tiny, 320, 392, 16, 1, 1, false},
                  std::span<const std::string>(menuoptions.data(), kTitleItems), selected);
}

// The title menu: runs until a game is started and returns the first level; Quit or Escape end
// the program. The frame in which a game is started is presented like every other.
int TitleMenu(TitleScreen& title) {
    flushcontrols();
    int selected = 0;
    stopmusic();
    for (bool started = false; !started;) {
        menuoptions[0] = Translate("Start1");
        menuoptions[1] = Translate("Start2");
        menuoptions[2] = Translate("EasyMode") + ": " + Translate(easymode == 1 ? "Yes" : "No");
        menuoptions[3] = Translate("Options");
        menuoptions[4] = Translate("Quit");
        handlemusic(0, 1.0f);
        if (menuescape()) platform::End(0);
        ++title.frame;
        DrawTitle(title, selected);

        selected = ArrowSelectionWithSound(selected, 0, kTitleItems - 1);

        if (menuenter()) {
            typ_sound::make(snd_menuenter, 1);
            switch (selected) {
                case 0:
                case 1:
                    CurrentPlayers = selected;
                    started = true;
                    break;
                case 2:
                    easymode = toggle(easymode);
                    break;
                case 3:
                    options();
                    break;
                default:
                    platform::End(0);
            }
        }
        PresentAndWait();
    }
    return 1;
}

// A new game, or a game going on after the game-over screen or the end sequence: three lives
// each and no items.
void ResetLivesAndScore() {
    CurrentLives = {3, 3};
    currentscore = 0;
}

// One level: the map, the level itself, clearing it and, when every player is out, the game-over
// screen. Returns the next level.
int PlayFromMap(int level) {
    level = selectlevel(level);
    if (level == kEndSequence) return level;  // entered at 16 with no map: the game is through
    if (level < 1 || level > 16) return 0;
    level = playlevel(level);
    Clearlevel();
    int lives = 0;
    for (int k = 0; k <= CurrentPlayers; ++k)
        lives += CurrentLives[static_cast<size_t>(k)] + 1;
    if (lives == 0) {
        ResetLivesAndScore();
        level = gameover(level);
    }
    return level;
}

}  // namespace

void menuloop() {
    TitleScreen title;
    title.back = platform::LoadImage("media\\backdrops\\bg1.png");
    title.middle = platform::LoadImage("media\\backdrops\\mg0.png");
    title.front = platform::LoadImage("media\\backdrops\\fg0.png");
    int next = 0;
    for (;;) {
        if (menuescape()) platform::End(0);
        if (next == 0) {
            next = TitleMenu(title);
            ResetLivesAndScore();
            currentumbrulmu = {};
        } else if (next == kEndSequence) {
            level_reached = kEndSequence;
            writeconfig();
            endgame();
            ResetLivesAndScore();
            next = 0;
        } else if (next >= 1 && next <= 16) {
            next = PlayFromMap(next);
        } else {
            next = 0;
        }
    }
}

}  // namespace game

#pragma once
// What the desktop stand-in for the phone's host shows when the game asks for its exit: the
// host's own question above every panel and ad, with Quit (ends the game as closing the window
// does) and Cancel. The back key while it is open is the dialog's: it cancels.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

class HostExitDialog : public Component {
public:
    static constexpr int kSortingOrder = 5100;  // above the host's ad screen too

    // What the dialog says; the game hands in its language's words (English until it does).
    struct Texts {
        std::string question = "Quit the game?";
        std::string quit = "Quit";
        std::string cancel = "Cancel";
    };
    // Asked each frame the dialog is open, so a change of language shows at once.
    static void SetTextSource(std::function<Texts()> source);

    // Builds a shown dialog as a persistent root.
    static HostExitDialog* Show();

    bool isOpen() const { return !closed_; }
    void OnClickQuit();
    void OnClickCancel();

    void Update() override;
    // The back key is read after every Update, so the game's own back key handler (which asks
    // for the exit again and is ignored) cannot reopen the dialog in the frame it closes.
    void LateUpdate() override;
    std::string Describe() const override;

private:
    void Close(const char* how);

    bool closed_ = false;
    long long shownFrame_ = -1;
    Ref<Text> question_, quitLabel_, cancelLabel_;
};

}  // namespace engine

/*
 * Asks the player whether to quit, in a dialog built in code over the whole screen. Show creates
 * the card and its two buttons, attaches the component and wires the presses to it; Update then
 * keeps the words current and LateUpdate watches the back key. Quit, Cancel and the back key all
 * go through Close, and only Quit goes on to end the application.
 */
#include "engine/host/HostExitDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace engine {

namespace {

// Built on first use, so setting the source early does not depend on the initialisation order of
// globals.
std::function<HostExitDialog::Texts()>& Source() {
    static std::function<HostExitDialog::Texts()> source;
    return source;
}
HostExitDialog::Texts CurrentTexts() { return Source() ? Source()() : HostExitDialog::Texts{}; }

// The button is created without a caption; Show keeps its label and Update writes the text. The
// child must be named "Text" and carry a Text component, as the result is used without a test.
Button* DialogButton(const std::string& name, GameObject* card, const std::string& sprite, float x, Color labelColor) {
    Button* b = UI::CreateButton(name, card, "", sprite, {250, 96});
    RT(b->gameObject())->SetAnchoredPosition({x, -100});
    Text* label = b->gameObject()->FindChild("Text")->GetComponent<Text>();
    label->color = labelColor;
    label->raycastTarget = false;
    return b;
}
}  // namespace

void HostExitDialog::SetTextSource(std::function<Texts()> source) { Source() = std::move(source); }

HostExitDialog* HostExitDialog::Show() {
    Canvas* canvas = UI::CreateCanvas("HostExitDialog", kSortingOrder, nullptr);
    GameObject* root = canvas->gameObject();
    root->DontDestroyOnLoad();

    // The shade takes every touch, so nothing of the game under it reacts.
    Image* shade = UI::CreateImage("Shade", root, "UI/Solid/#000000");
    shade->color = Color(1, 1, 1, 0.6f);
    RT(shade->gameObject())->Stretch();

    // A plain system dialog, not the game's art: it is the host's.
    Image* card = UI::CreateImage("Card", root, "UI/Solid/#F4F6FA", {620, 360});
    Text* question = UI::CreateText("Question", card->gameObject(), "", 40, {560, 120});
    question->alignment = TextAnchor::MiddleCenter;
    question->color = Color::Hex(0x1B2433);
    question->raycastTarget = false;
    RT(question->gameObject())->SetAnchoredPosition({0, 70});

    // Centres at -140 and 140 are 280 apart, so two buttons 250 wide leave a gap of 30.
    Button* cancel = DialogButton("CancelBtn", card->gameObject(), "UI/Solid/#D5DAE3", -140, Color::Hex(0x1B2433));
    Button* quit = DialogButton("QuitBtn", card->gameObject(), "UI/Solid/#E5484D", 140, Color::white());

    auto* dialog = root->AddComponent<HostExitDialog>();
    // Kept so that LateUpdate can ignore the back key press that may have opened the dialog in
    // this same frame.
    dialog->shownFrame_ = Time::frameCount();
    dialog->question_ = question;
    dialog->cancelLabel_ = cancel->gameObject()->FindChild("Text")->GetComponent<Text>();
    dialog->quitLabel_ = quit->gameObject()->FindChild("Text")->GetComponent<Text>();
    cancel->onClick.AddListener(dialog, [dialog] { dialog->OnClickCancel(); });
    quit->onClick.AddListener(dialog, [dialog] { dialog->OnClickQuit(); });
    // Needs the three labels assigned above; it gives the question and both buttons their words
    // before Show returns.
    dialog->Update();
    Log::Info("host exit dialog shown");
    return dialog;
}

// The words are asked for again on each call while the dialog is open; a closed one leaves its
// labels alone.
void HostExitDialog::Update() {
    if (closed_) return;
    Texts words = CurrentTexts();
    if (question_) question_->SetText(words.question);
    if (quitLabel_) quitLabel_->SetText(words.quit);
    if (cancelLabel_) cancelLabel_->SetText(words.cancel);
}

void HostExitDialog::LateUpdate() {
    // Not in the frame it opened: that press of the back key is the one that asked for it.
    if (!closed_ && Time::frameCount() != shownFrame_ && Input::GetBackKeyDown()) Close("back key");
}

// The closed_ test makes a second press harmless: once Quit or Cancel has been handled, neither
// does anything more.
void HostExitDialog::OnClickQuit() {
    if (closed_) return;
    // The dialog is closed and logged before the quit request goes out.
    Close("quit");
    Application::Quit();
}

void HostExitDialog::OnClickCancel() {
    if (!closed_) Close("cancel");
}

// Callers test closed_ first. Setting it here makes isOpen false at once, so the host sees no
// dialog and a later exit request can open a new one.
void HostExitDialog::Close(const char* how) {
    closed_ = true;
    Log::Info("host exit dialog closed: ", how);
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}

std::string HostExitDialog::Describe() const { return closed_ ? "HostExitDialog closed" : "HostExitDialog open"; }

}  // namespace engine

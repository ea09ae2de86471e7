/*
 * Draws a row for one of three states and carries out a claim's payment and coin burst. SetState
 * derives the visibility of the widgets from the state alone, so calling it again with the same
 * state gives the same picture. DrawMoney and DrawProgress fill in the texts and images, and Pay
 * changes the balance before it starts the burst. Nearly every widget is tested before use, so a
 * row that lacks some of them still works with the rest.
 */
#include "lobby/TaskRow.h"

#include "data/profile/AccountData.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/tips/TipsMgr.h"

void TaskRow::SetState(TaskRowState s) {
    state = s;
    // Tasking gives 0, WaitGet 1 and OverTask 2, the order in which allIcon must be filled. With a
    // shorter list the image keeps its old sprite and visibility.
    size_t icon = s == TaskRowState::Tasking ? 0 : s == TaskRowState::WaitGet ? 1 : 2;
    if (receiveBtnBg && icon < allIcon.size()) {
        receiveBtnBg->sprite = allIcon[icon];
        receiveBtnBg->gameObject()->SetActive(s != TaskRowState::Tasking);
    }
    bool over = s == TaskRowState::OverTask;
    if (receiveBtn) {
        // Only the claimed state disables the button, so a tap while the task is in progress still
        // reaches its listeners.
        receiveBtn->SetInteractable(!over);
        receiveBtn->gameObject()->SetActive(!over);
    }
    if (engine::Image* light = lightBg.get()) {
        light->gameObject()->SetActive(s == TaskRowState::WaitGet);
        // Built once, on the first call in whatever state, and then only played or paused. Alpha
        // runs to 0 in half a second and back, without end.
        if (!lightBgAnim)
            lightBgAnim = engine::Tween::ToAlpha([light] { return light->color; }, [light](engine::Color c) { light->color = c; }, 0.0f, 0.5f)
                              ->SetTarget(light)
                              ->SetLoops(-1, engine::LoopType::Yoyo)
                              ->SetAutoKill(false);
        if (s == TaskRowState::WaitGet) lightBgAnim.Play();
        else lightBgAnim.Pause();
    }
    if (shadowObj) shadowObj->gameObject()->SetActive(over);
    if (moneyTypeImg) moneyTypeImg->gameObject()->SetActive(!over);
    if (moneyNumTxt) moneyNumTxt->gameObject()->SetActive(!over);
    if (overTxt) {
        overTxt->gameObject()->SetActive(over);
        overTxt->SetText(AccountData::FromLanguageSettingTxt("task_14"));
    }
    // Runs on each call with OverTask, so redrawing a claimed row puts it behind its siblings
    // again.
    if (over) MoveToEnd();
}

// Type 1 means diamonds and any other value gold, the same split as in Pay; the two must agree or
// the row shows one currency and pays the other.
void TaskRow::DrawMoney(int type, int amount) {
    if (moneyTypeImg) moneyTypeImg->sprite = moneySprites[type == 1 ? 1 : 0];
    if (moneyNumTxt) moneyNumTxt->SetText("x" + std::to_string(amount));
}

// With counter 3 and target 5 the text is "3/5" and the fill 0.6. A target of 0 or less fills the
// bar, and a counter above the target passes more than 1 to SetFillAmount.
void TaskRow::DrawProgress(const std::string& title, int counter, int target) {
    if (titleName) titleName->SetText(title);
    if (progressTxt) progressTxt->SetText(std::to_string(counter) + "/" + std::to_string(target));
    if (progressImg) progressImg->SetFillAmount(Fill(counter, target));
}

void TaskRow::Pay(int type, int amount) {
    bool diamonds = type == 1;
    if (diamonds)
        AccountData::ChangeDiamond(amount);
    else
        AccountData::ChangeGold(amount);
    FlyCoinAni* burst = flyCoinAni.get();
    // The balance has already changed here, so a row without the effect still pays and merely
    // skips the burst.
    if (!burst || !goldFromPoint) return;
    // The shared start point is moved onto this row's button before each burst, as its last
    // position may belong to another claim.
    if (receiveBtnBg) goldFromPoint->transform()->SetPosition(receiveBtnBg->transform()->position());
    burst->fromPosObj = goldFromPoint;
    burst->toPosObj = diamonds ? dialmondTargetPoint : goldTargetPoint;
    burst->coinObjPrefab = diamonds ? dialmondPrefab : goldPrefab;
    burst->RunAni();
}

void TaskRow::Toast(const std::string& text) { FrameWork::TipsMgr::Instance()->OpenTips(text, 0); }

void TaskRow::MoveToEnd() {
    // Among 4 siblings the row gets index 3; without a parent it stays where it is.
    if (engine::GameObject* p = gameObject()->parent()) gameObject()->SetSiblingIndex(p->childCount() - 1);
}

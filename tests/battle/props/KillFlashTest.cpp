// The kill flash on a car and what hangs on it: the prop button's cooldown sweep, the held-prop
// hints' pulses, the thrown oil drum sinking, and the floating quality text.
#include "battle/hud/AddQuality.h"
#include "battle/hud/CalKillCool.h"
#include "battle/MatchFixture.h"
#include "battle/props/CarProps.h"
#include "battle/props/KillDestory.h"
#include "battle/props/PropKind.h"
#include "battle/props/SkillModeFly.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"

using engine::GameObject;
using engine::Vector3;

// Runs the timed looks around a held or used prop on the game clock and samples them between their
// start and end. The fixture's match supplies the battle panel and two cars; flashes are hung
// under a car, and the sweep and the quality text are also built by hand on the panel. Events go
// in through the DelegateMgr hub, while the flash and the shield share the car's killIsCreat flag.
// Hand-built objects stay inactive until their fields are set, because switching them on starts
// the effect.
class KillFlashTest : public MatchTest {
protected:
    // The second car keeps the match from ending, which matters because the sweep stands still
    // while IsStart is false.
    void SetUp() override {
        Start(OneRingArena(2, 30));
        Play();
        HoldStill("Enemy1");
    }
    GameObject* Panel() { return GameObject::Find("Dialog/DialogRoot/NormalUI/BattlePanel"); }
    CalKillCool* Cooldown() { return Panel()->FindChild("killShowBuffPar/coolingImage")->GetComponent<CalKillCool>(); }
    // The parent decides how the flash behaves: under the player's car it lasts 7 s and restarts
    // the cooldown, under a computer car 3 s.
    GameObject* Flash(GameObject* on) { return engine::Instantiate(engine::LoadTemplate("Prefabs/Effect/Kill"), on); }
};

TEST_F(KillFlashTest, UnderThePlayersCarItStaysTheKillTimeAndRestartsTheCooldown) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->showBuffIcon.Invoke(PropKind::Missile, nullptr);
    CalKillCool* cool = Cooldown();
    auto* fill = cool->coolingImage.get();
    Seconds(5);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f) << "half of the 10 s drained";
    // The hub's answer is false while the sweep is still under way.
    EXPECT_FALSE(hub->getCreatKillEffResult.Invoke());

    Actor* me = PlayerCar();
    me->killIsCreat = true;  // left over: no shield or dash runs
    // The Ref tests false once its object is destroyed, so the flash's end can be checked without
    // a dangling pointer.
    engine::Ref<GameObject> mine(Flash(me->gameObject()));
    engine::Ref<GameObject> theirs(Flash(Car("Enemy1")->gameObject()));
    Frames(2);
    EXPECT_LT(cool->currentTime, 0.1f) << "the player's kill restarts the sweep";
    EXPECT_GT(fill->fillAmount(), 0.98f);
    // 3.2 s lies past the computer car's 3 s and short of the player's 7 s; the 4 s below bring
    // the total to 7.2 s.
    Seconds(3.2);
    EXPECT_FALSE(theirs) << "3 s under a computer car";
    ASSERT_TRUE(mine);
    EXPECT_TRUE(me->killIsCreat);
    Seconds(4);
    EXPECT_FALSE(mine) << "the player's kill time, 7 s";
    EXPECT_FALSE(me->killIsCreat);

    // A shield still running when a flash ends keeps its flag until its own end.
    engine::Ref<GameObject> flash(Flash(me->gameObject()));
    // The shield starts 5 s into the flash. At 7.2 s the flash is gone but the shield is only 2.2
    // s old; at 8.4 s it is 3.4 s old and over.
    Seconds(5);
    CarProps::CreatKillEffect(*me, PropKind::Shield);
    ASSERT_TRUE(me->killIsCreat);
    Seconds(2.2);
    EXPECT_FALSE(flash);
    EXPECT_TRUE(me->killIsCreat) << "the shield runs on";
    Seconds(1.2);
    EXPECT_FALSE(me->killIsCreat) << "the shield's own end";
}

TEST_F(KillFlashTest, CooldownSweepRunsOnlyWhileTheMatchRunsEitherWay) {
    for (bool drains : {true, false}) {
        SCOPED_TRACE(drains);
        auto* g = engine::UI::CreateImage("Sweep", Panel(), "UI/Circle/#FFFFFF", {100, 100});
        // Switched off first, so the image and the direction are in place when the component
        // starts.
        g->gameObject()->SetActive(false);
        auto* cool = g->gameObject()->AddComponent<CalKillCool>();
        cool->coolingImage = g;
        cool->dir = drains;
        g->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(g->fillAmount(), drains ? 1 : 0);
        Seconds(5);
        EXPECT_NEAR(g->fillAmount(), 0.5f, 0.02f);
        GameData::Instance()->IsStart = false;
        // A sweep still running would move by 0.1 in this second, five times the tolerance.
        Seconds(1);
        EXPECT_NEAR(g->fillAmount(), 0.5f, 0.02f) << "held while the match does not run";
        GameData::Instance()->IsStart = true;
        // 5 + 5.2 = 10.2 s of running time, just over the full 10 s; the held second does not
        // count.
        Seconds(5.2);
        EXPECT_FLOAT_EQ(g->fillAmount(), drains ? 0 : 1);
        EXPECT_TRUE(cool->GetKillResult());
        Seconds(0.2);
        if (!drains) {
            EXPECT_LT(g->transform()->localScale().x, 0.99f) << "ready: it pulses";
        }
        engine::Object::Destroy(g->gameObject());
        Frames(1);
    }
}

TEST_F(KillFlashTest, TheHeldPropsHintsPulse) {
    FrameWork::DelegateMgr::Instance()->showBuffIcon.Invoke(PropKind::Mine, nullptr);
    GameObject* hint = Panel()->FindChild("killTip");
    GameObject* joy = Panel()->FindChild("joyKillTip");
    ASSERT_TRUE(hint->activeSelf() && joy->activeSelf());
    Seconds(0.5);
    EXPECT_LT(hint->transform()->localScale().x, 0.95f) << "toward 0.7 over 1 s";
    EXPECT_GT(hint->transform()->localScale().x, 0.7f);
    // At 0.65 s the joystick hint is close to its 1.2 peak; at 1.35 s it is nearly back at 1.
    Seconds(0.15);
    EXPECT_GT(joy->transform()->localScale().x, 1.05f) << "toward 1.2 over 0.7 s";
    Seconds(0.7);
    EXPECT_LT(joy->transform()->localScale().x, 1.15f) << "and back";
}

TEST_F(KillFlashTest, AThrownOilDrumSinksAsItFliesAndSmokeDoesNot) {
    for (int kind : {PropKind::OilDrum, PropKind::Smoke}) {
        SCOPED_TRACE(kind);
        auto* g = engine::Instantiate(engine::LoadTemplate(std::string("Prefabs/SkillProps/Mode/") + PropKind::Word(kind)));
        ASSERT_TRUE(g->GetComponent<SkillModeFly>());
        g->transform()->SetPosition({0, 20, 0});
        Seconds(0.5);
        // 5 units in half a second is a sink rate of 10 units per second; the smoke keeps its
        // height of 20.
        EXPECT_NEAR(g->transform()->position().y, kind == PropKind::OilDrum ? 15 : 20, 0.2f);
        engine::Object::Destroy(g);
    }
}

TEST_F(KillFlashTest, TheQualityTextRisesFadesAndHides) {
    auto* root = engine::UI::CreateUIObject("AddQuality", Panel());
    root->SetActive(false);
    auto* t = engine::UI::CreateText("txt", root, "", 30, {200, 50});
    auto* q = root->AddComponent<AddQuality>();
    q->txt = t;
    q->quality = 100;
    // A scale other than 1 shows at the end that the text goes back to its own scale and not to a
    // fixed one.
    root->transform()->SetLocalScale(Vector3::one() * 0.5f);
    root->SetActive(true);
    EXPECT_EQ(t->text(), "+100");
    Seconds(0.5);
    EXPECT_GT(root->transform()->localPosition().y, 30);
    EXPECT_LT(root->transform()->localPosition().y, 80);
    EXPECT_LT(t->color.a, 0.9f);
    // At 1.1 s the text has hidden itself and put back height, scale and alpha, so it can be shown
    // again.
    Seconds(0.6);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(t->color.a, 1);
}

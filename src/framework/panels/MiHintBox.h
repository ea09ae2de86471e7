#pragma once
// The store platform's consent box: the player accepts the user agreement and the privacy policy
// (agreeing tells the host, which calls back once it has recorded it), refuses and the game ends,
// or opens either document in the browser.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MiHintBox : public engine::Component {
public:
    // Where the two documents live; a build may point elsewhere, only https is opened.
    static constexpr const char* kDefaultPolicyHost = "https://policy.ringrumble.example";
    static constexpr const char* kProtocolKey = "haveLookMiProtocol";

    engine::Ref<engine::GameObject> bg;
    std::string userProtocolUrl = std::string(kDefaultPolicyHost) + "/yhxy/";
    std::string privacyProtocolUrl = std::string(kDefaultPolicyHost) + "/qrvt/";

    MiHintBox();
    void Start() override;
    void Update() override {}

    void OnAgreeBtn();
    void OnRefuseBtn();
    void OnUserProtocolBtn();
    void OnPrivacyProtocolBtn();
    // The host, once the agreement is recorded.
    void AgreeCallbackFormJava(const std::string& text);

private:
    void ShowBg() {}
    static void Open(const std::string& url);
};

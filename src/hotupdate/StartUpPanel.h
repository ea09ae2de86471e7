#pragma once
// The start-up screen of a build that uses the updater: the server's description, the update
// prompt, the download progress and the failure notice. It takes the updater (making it when there
// is none) and listens to its three notifications while it is shown.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class WebRequest;
}  // namespace engine

namespace FrameWork {

class UpdateMgr;

class StartUpPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> updateInfo;  // the progress area
    engine::Ref<engine::GameObject> updateTip;   // the prompt (StartUpTipPanel)
    engine::Ref<engine::GameObject> updateFail;  // the failure notice (StartUpFailPanel)
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Text> updateProgress;
    engine::Ref<engine::Text> failText;
    engine::Ref<engine::Text> desc;
    engine::Ref<UpdateMgr> gameMgr;

    void UpdataCanUpdate(bool canUpdate);
    void UpdateProgress(float progress, const std::string& file);
    void UpdateFail(const std::string& reason);

    // The progress line for a file and a progress of 0..1: "正在下载:{file} {percent with one decimal}%".
    static std::string ProgressText(const std::string& file, float progress);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    std::shared_ptr<engine::WebRequest> descWWW_;
    bool listening_ = false;
};

}  // namespace FrameWork

/*
 * Toggles or hides its own object, and listens to closeMenuAllTipKuang from Awake to OnDestroy, so
 * a hidden frame stays subscribed and is simply hidden again.
 */
#include "lobby/NewTipKuangManager.h"

#include "engine/core/GameObject.h"
#include "base/DelegateMgr.h"

void NewTipKuangManager::Awake() { FrameWork::DelegateMgr::Instance()->closeMenuAllTipKuang.Add(this, &NewTipKuangManager::CloseTip); }

void NewTipKuangManager::OnDestroy() { FrameWork::DelegateMgr::Instance()->closeMenuAllTipKuang.Remove(this, &NewTipKuangManager::CloseTip); }

void NewTipKuangManager::OpenTip() { gameObject()->SetActive(!gameObject()->activeSelf()); }

void NewTipKuangManager::CloseTip() { gameObject()->SetActive(false); }

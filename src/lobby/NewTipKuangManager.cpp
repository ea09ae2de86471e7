#include "lobby/NewTipKuangManager.h"

#include "engine/core/GameObject.h"

void NewTipKuangManager::OpenTip() { gameObject()->SetActive(!gameObject()->activeSelf()); }

void NewTipKuangManager::CloseTip() { gameObject()->SetActive(false); }

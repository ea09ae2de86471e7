/*
 * Reads the locale variables in order and lets the first non-empty one decide alone: LANGUAGE=en
 * with LANG=zh_CN gives false.
 */
#include "platform/SystemLanguage.h"

#include <cstdlib>
#include <string>

bool SystemLanguage::IsChinese() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s(v);
        return s.rfind("zh", 0) == 0;
    }
    return false;
}

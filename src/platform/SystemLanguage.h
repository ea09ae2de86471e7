#pragma once
// The device's system language, as far as the game cares: Chinese (simplified or traditional) or not.
class SystemLanguage {
public:
    // From the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, first one set), "zh..." is
    // Chinese; on a phone this would ask the system.
    static bool IsChinese();
};

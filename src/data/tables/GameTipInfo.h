#pragma once
// Fixed tip texts of the lobby and the garage. Most are in Chinese only: a screen shows the text
// table's twin of such a tip where the table has one, and the English twin kept here otherwise.
// "_" marks a line break; the screens that show such a text replace it.
#include <string>

class GameTipInfo {
public:
    static inline const std::string hall_tipMsg0_0 = "游戏前三名可获得宝箱";
    static inline const std::string hall_tipMsg0_1 = "另一个宝箱正在解锁中,无法打开该宝箱";
    static inline const std::string hall_tipMsgE0_1 = "Another box is unlocking, this box cannot be opened yet";
    static inline const std::string hall_tipMsg1_2 = "使用该车辆对抗其他玩家并获胜可为该车辆收集皇冠._皇冠可提升车辆段位并解锁更多奖励.";
    static inline const std::string hall_tipMsg0_3 = "未到领取时间";
    static inline const std::string hall_tipMsg1_4 =
        "<color=\"#353535\">金币可用于</color><color=\"#FFCD36\">升级车辆</color>和<color=\"#FFCD36\">购买皮肤</color>._金币可以从结算奖励和宝箱中获得.";
    static inline const std::string hall_tipMsgE1_4 =
        "<color=\"#353535\">Gold coins can be used to</color><color=\"#FFCD36\">upgrade vehicles</color>and<color=\"#FFCD36\">purchase skin</color>._Gold coins can be obtained from settlement rewards and treasure boxes.";
    static inline const std::string hall_tipMsg1_5 = "钻石可用于购买皮肤._钻石可以通过完成任务和宝箱中获得.";
    static inline const std::string hall_tipMsgE1_5 = "Diamonds can be used to buy skin. _Diamonds can be obtained by completing tasks and treasure boxes.";
    static inline const std::string task_tipMsg0_0 = "该任务未完成";
    static inline const std::string task_tipMsg0_1 = "该任务已完成";
    static inline const std::string task_tipMsg0_2 = "该成就未完成";
    static inline const std::string task_tipMsg0_3 = "该成就已完成";
    static inline const std::string skin_tipMsg0_0 = "使用该车辆对抗其他玩家并获胜可为该车辆收集皇冠_皇冠可提升车辆段位并解锁更多奖励";
    static inline const std::string skin_tipMsg0_1 = "金币不足";
    static inline const std::string skin_tipMsg0_2 = "该皮肤未解锁";
    static inline const std::string skin_tipMsg0_3 = "钻石不足";
    static inline const std::string sign_tipMsg0_0 = "未到签到时间";
    static inline const std::string sign_tipMsg0_1 = "已领取签到宝箱";
    static inline const std::string level_tipMsg0_0 = "收集更多皇冠以解锁该奖励";
    static inline const std::string level_tipMsg0_1 = "赢取皇冠,解锁奖励._你的总皇冠数是每个车辆的皇冠数之和";
    static inline const std::string carDebris_tipMsg0_0 =
        "玩家可花费碎片对对应车辆进行升级,来提升车辆的属性;_车辆碎片可通过开宝箱获得,也可以通过直接观看广告免费领取";

    static inline const std::string carDebris_tipMsgE0_0 =
        "Spend fragments to upgrade the matching car and raise its attributes;_Car fragments come from treasure boxes, or free for watching an ad";

    // The Chinese tip at language 0, its English twin at any other.
    static const std::string& InLanguage(int language, const std::string& cn, const std::string& en) {
        return language == 0 ? cn : en;
    }

    // The text with each "_" replaced by a line break.
    static std::string Lines(std::string text) {
        for (auto& ch : text)
            if (ch == '_') ch = '\n';
        return text;
    }
};

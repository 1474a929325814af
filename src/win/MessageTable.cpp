// The three message tables and the font face of each language.
#include "MessageTable.h"

namespace linepick {

namespace {

// Wide texts: each language shows correctly whatever the code page of the running system.
constexpr MessageTable EnglishMessages{
    L"Linepick",                                                        // MsgCaption
    L"Setting gateway...",                                              // MsgSettingGateway
    L"Setting preferred dns...",                                        // MsgSettingDns1
    L"Setting alternate dns...",                                        // MsgSettingDns2
    L"Finished!",                                                       // MsgFinished
    L"Failed to set gateway!",                                          // MsgGatewayFailed
    L"Failed to set dns!",                                              // MsgDnsFailed
    L"Cannot read Linepick.ini!",                                       // MsgCannotReadConfig
    L"No lines in Linepick.ini!",                                       // MsgNoLines
    L"No connection \"%s\"!",                                           // MsgNoConnection
    L"No line %s!",                                                     // MsgNoLine
    L"Waiting for another Linepick...",                                 // MsgWaitingForOtherCopy
    L"Cannot open \"%s\"!",                                             // MsgWebAddressNotOpened
    L"netsh did not finish in time; its result is unknown.",            // MsgShellDidNotFinish
    L"Value refused in Linepick.ini: %s",                               // MsgValueRefused
    L"Waiting for another Linepick... %s s",                            // MsgWaitingForOtherCopyFor
    L"Connection \"%s\" is not connected!",                             // MsgNotConnected
    L"No connection reaches %s!",                                       // MsgNoneReachesGateway
    L"No network connection is connected!",                             // MsgNoneConnected
    L"No network connection carries the default route!",                // MsgNoDefaultRoute
    L"The traffic still goes through %s!",                              // MsgTrafficElsewhere
    L"Waiting for a given-up netsh to end... %s s",                     // MsgWaitingForGivenUpCommand
    L"Gateway %s is this PC's own address!",                            // MsgGatewayIsOwnAddress
    L"Switching needs administrator rights or the Linepick service.",   // MsgNeedsRights
    L"The Linepick service could not be verified.",                     // MsgServiceNotVerified
    L"The Linepick service stopped answering; the result is unknown.",  // MsgServiceStoppedAnswering
    // MsgServiceStoppedMidSwitch
    L"The Linepick service was stopped during the switch; the line may be set only in part.",
    // MsgServiceBusy
    L"The Linepick service is busy; try again in a moment.",
    // MsgSwitchNamesTaken
    L"Another program holds Linepick's switch lock; no command ran.",
};

constexpr MessageTable SimplifiedChineseMessages{
    L"Linepick",                                  // MsgCaption
    L"正在设置网关",                              // MsgSettingGateway
    L"正在设置首选DNS服务器",                     // MsgSettingDns1
    L"正在设置备用DNS服务器",                     // MsgSettingDns2
    L"设置完毕!",                                 // MsgFinished
    L"设置网关失败!",                             // MsgGatewayFailed
    L"设置DNS服务器失败!",                        // MsgDnsFailed
    L"无法读取 Linepick.ini!",                    // MsgCannotReadConfig
    L"Linepick.ini 中没有线路!",                  // MsgNoLines
    L"找不到连接\"%s\"!",                         // MsgNoConnection
    L"没有线路%s!",                               // MsgNoLine
    L"正在等待另一个Linepick...",                 // MsgWaitingForOtherCopy
    L"无法打开\"%s\"!",                           // MsgWebAddressNotOpened
    L"netsh 未在规定时间内结束，结果未知。",      // MsgShellDidNotFinish
    L"Linepick.ini 中的值被拒绝：%s",             // MsgValueRefused
    L"正在等待另一个Linepick... %s 秒",           // MsgWaitingForOtherCopyFor
    L"连接\"%s\"未连接!",                         // MsgNotConnected
    L"没有连接能到达网关%s!",                     // MsgNoneReachesGateway
    L"没有已连接的网络连接!",                     // MsgNoneConnected
    L"没有网络连接承载默认路由!",                 // MsgNoDefaultRoute
    L"流量仍然经由%s!",                           // MsgTrafficElsewhere
    L"正在等待已放弃的 netsh 结束... %s 秒",      // MsgWaitingForGivenUpCommand
    L"网关%s是本机自己的地址!",                   // MsgGatewayIsOwnAddress
    L"切换线路需要管理员权限或 Linepick 服务。",  // MsgNeedsRights
    L"无法验证 Linepick 服务。",                  // MsgServiceNotVerified
    L"Linepick 服务没有应答，结果未知。",         // MsgServiceStoppedAnswering
    // MsgServiceStoppedMidSwitch
    L"Linepick 服务在切换中被停止，线路可能只设置了一部分。",
    // MsgServiceBusy
    L"Linepick 服务正忙，请稍后再试。",
    // MsgSwitchNamesTaken
    L"另一个程序占用了 Linepick 的切换锁，没有执行任何命令。",
};

constexpr MessageTable TraditionalChineseMessages{
    L"Linepick",                                  // MsgCaption
    L"正在設置網關",                              // MsgSettingGateway
    L"正在設置首選DNS服務器",                     // MsgSettingDns1
    L"正在設置備用DNS服務器",                     // MsgSettingDns2
    L"設置完畢!",                                 // MsgFinished
    L"設置網關失敗!",                             // MsgGatewayFailed
    L"設置DNS服務器失敗!",                        // MsgDnsFailed
    L"無法讀取 Linepick.ini!",                    // MsgCannotReadConfig
    L"Linepick.ini 中沒有線路!",                  // MsgNoLines
    L"找不到連接\"%s\"!",                         // MsgNoConnection
    L"沒有線路%s!",                               // MsgNoLine
    L"正在等待另一個Linepick...",                 // MsgWaitingForOtherCopy
    L"無法打開\"%s\"!",                           // MsgWebAddressNotOpened
    L"netsh 未在規定時間內結束，結果未知。",      // MsgShellDidNotFinish
    L"Linepick.ini 中的值被拒絕：%s",             // MsgValueRefused
    L"正在等待另一個Linepick... %s 秒",           // MsgWaitingForOtherCopyFor
    L"連接\"%s\"未連接!",                         // MsgNotConnected
    L"沒有連接能到達網關%s!",                     // MsgNoneReachesGateway
    L"沒有已連接的網絡連接!",                     // MsgNoneConnected
    L"沒有網絡連接承載默認路由!",                 // MsgNoDefaultRoute
    L"流量仍然經由%s!",                           // MsgTrafficElsewhere
    L"正在等待已放棄的 netsh 結束... %s 秒",      // MsgWaitingForGivenUpCommand
    L"網關%s是本機自己的地址!",                   // MsgGatewayIsOwnAddress
    L"切換線路需要管理員權限或 Linepick 服務。",  // MsgNeedsRights
    L"無法驗證 Linepick 服務。",                  // MsgServiceNotVerified
    L"Linepick 服務沒有應答，結果未知。",         // MsgServiceStoppedAnswering
    // MsgServiceStoppedMidSwitch
    L"Linepick 服務在切換中被停止，線路可能只設定了一部分。",
    // MsgServiceBusy
    L"Linepick 服務正忙，請稍後再試。",
    // MsgSwitchNamesTaken
    L"另一個程式佔用了 Linepick 的切換鎖，沒有執行任何命令。",
};

}  // namespace

const MessageTable& MessagesFor(linepick::Language language) {
    switch (language) {
    case linepick::Language::SimplifiedChinese:
        return SimplifiedChineseMessages;
    case linepick::Language::TraditionalChinese:
        return TraditionalChineseMessages;
    case linepick::Language::English:
        break;
    }
    return EnglishMessages;
}

const wchar_t* FontFaceFor(linepick::Language language) {
    switch (language) {
    case linepick::Language::SimplifiedChinese:
        return L"宋体";
    case linepick::Language::TraditionalChinese:
        return L"細明體";
    case linepick::Language::English:
        break;
    }
    return L"MS Sans Serif";
}

LanguageTexts TextsFor(linepick::Language language) {
    return {&MessagesFor(language), FontFaceFor(language), language};
}

}  // namespace linepick

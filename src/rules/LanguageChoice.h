// Which language the program speaks, and the indices of its messages.
#pragma once
#include <cstdint>
#include <functional>

namespace linepick {

enum class Language { English, SimplifiedChinese, TraditionalChinese };

enum MessageIndex : int {
    MsgCaption = 0,
    MsgSettingGateway = 1,
    MsgSettingDns1 = 2,
    MsgSettingDns2 = 3,
    MsgFinished = 4,
    MsgGatewayFailed = 5,
    MsgDnsFailed = 6,
    MsgCannotReadConfig = 7,
    MsgNoLines = 8,
    MsgNoConnection = 9,               // "%s": the connection name
    MsgNoLine = 10,                    // "%s": the line number asked for
    MsgWaitingForOtherCopy = 11,       // another copy of the program is switching
    MsgWebAddressNotOpened = 12,       // "%s": the status bar's web address
    MsgShellDidNotFinish = 13,         // follows a step's failure text: its command was given up
    MsgValueRefused = 14,              // "%s": the refused value as "Key=value"
    MsgWaitingForOtherCopyFor = 15,    // "%s": how many seconds it has waited
    MsgNotConnected = 16,              // "%s": the connection name
    MsgNoneReachesGateway = 17,        // "%s": the line's gateway
    MsgNoneConnected = 18,             // a line without a gateway, and no adapter connected
    MsgNoDefaultRoute = 19,            // a line without a gateway, and no connected adapter carries a default route
    MsgTrafficElsewhere = 20,          // "%s": the connection that carries the traffic and its gateway
    MsgWaitingForGivenUpCommand = 21,  // "%s": how many seconds it has waited for a given-up command's end
    MsgGatewayIsOwnAddress = 22,       // "%s": the line's gateway, which is the connection's own address
    MsgNeedsRights = 23,               // no service answered, and the rights prompt was declined or failed
    MsgServiceNotVerified = 24,        // the pipe's server is not the registered Linepick service
    MsgServiceStoppedAnswering = 25,   // the service went away during a switch: its result is unknown
    MsgServiceStoppedMidSwitch = 26,   // the service was stopped during a switch: the line may be set only in part
    MsgServiceBusy = 27,               // the service runs, but every place it serves is taken
    MsgSwitchNamesTaken = 28,          // a program not run by an administrator holds the switch's lock or mark name
};
inline constexpr int MessageCount = 29;

// LangIndex 1 and 2 pick the Chinese languages, any other non-zero value English; 0 lets the OEM
// code page decide (936 and 950 pick Chinese), which is asked for only then.
Language ChooseLanguage(std::int32_t langIndex, const std::function<unsigned()>& oemCodePage);

}  // namespace linepick

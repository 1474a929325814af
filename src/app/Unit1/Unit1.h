// The main window's unit: lines, command lines, launcher, gateway query, window and switch.
#pragma once
// Before <windows.h>: the adapter-address records of <iphlpapi.h> need the newer socket header.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StepCommand.h"

// One configured line. Records are made once and never moved: a button and its record refer to each other.
struct TLineRecord {
    std::string Text;
    std::string Gateway;
    std::string Dns1;
    std::string Dns2;
    HWND Button = nullptr;
};

extern std::vector<std::unique_ptr<TLineRecord>> LineList;
// Configuration texts are UTF-8 (see WideText.h for the way to the system's wide calls).
// The connection every command names: "本地连接" read as GBK bytes through the ANSI code page (so
// commands keep their bytes), until Linepick.ini says otherwise.
extern std::string ConnectionName;
// The expanded "%windir%\system32", UTF-8: the folder every command starts in.
extern std::string SystemDir;

using linepick::Dns1Template;
using linepick::Dns2Template;
using linepick::GatewayTemplate;

// Sets SystemDir.
void InitSystemDir();

// The command line of one step for the current ConnectionName, environment references expanded.
std::string BuildStepCommand(std::string_view commandTemplate, std::string_view placeholder, std::string_view value);

// Starts commandLine (UTF-8) in currentDir (UTF-8); with wait, returns only after it ended and, when exitCode is
// given, stores its exit code there. False when it could not be started. With pumpWindow, that
// window's messages are handled while it waits, so the window stays responsive.
bool RunProcess(const std::string& commandLine, const std::string& currentDir, bool wait, WORD showWindow,
                DWORD* exitCode = nullptr, HWND pumpWindow = nullptr);

// The system's adapter-table call, replaceable in tests.
using GetAdaptersInfoFunction = ULONG(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
// Replaces current by the first adapter's first gateway; leaves it unchanged on any failure (false).
bool GetCurrentGateway(std::string& current);
bool GetCurrentGateway(std::string& current, GetAdaptersInfoFunction getAdaptersInfo);

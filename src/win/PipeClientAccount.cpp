// The pipe client's token user, named by the account lookup.
#include "PipeClientAccount.h"

#include <sddl.h>

#include "Handles.h"

namespace linepick {

namespace {

std::vector<BYTE> TokenUserSid(HANDLE process) {
    UniqueHandle token;
    if (!::OpenProcessToken(process, TOKEN_QUERY, token.Receive())) return {};
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<BYTE> buffer(size);
    if (!::GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return {};
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    if (!::IsValidSid(sid)) return {};
    const BYTE* bytes = static_cast<const BYTE*>(sid);
    return {bytes, bytes + ::GetLengthSid(sid)};
}

std::wstring AccountName(PSID sid) {
    wchar_t name[256];
    wchar_t domain[256];
    DWORD nameSize = ARRAYSIZE(name);
    DWORD domainSize = ARRAYSIZE(domain);
    SID_NAME_USE use{};
    if (::LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return domainSize > 0 ? std::wstring(domain) + L"\\" + name : std::wstring(name);
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) return L"(unknown)";
    std::wstring result(text);
    ::LocalFree(text);
    return result;
}

}  // namespace

PipeClientAccount AccountOfPipeClient(HANDLE pipe) {
    ULONG processId = 0;
    if (!::GetNamedPipeClientProcessId(pipe, &processId)) return {L"(unknown)", {}};
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {L"(unknown)", {}};
    std::vector<BYTE> sid = TokenUserSid(process.Get());
    if (sid.empty()) return {L"(unknown)", {}};
    std::wstring name = AccountName(sid.data());
    return {std::move(name), std::move(sid)};
}

}  // namespace linepick

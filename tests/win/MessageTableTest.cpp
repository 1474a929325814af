// The message tables and face names hold exactly the characters of the GBK and Big5 texts they replace.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

#include "MessageTable.h"

using namespace linepick;

namespace {

using ByteTable = std::array<const char*, linepick::MessageCount>;

// The texts as code-page bytes: ASCII, GBK (code page 936) and Big5 (code page 950).
constexpr ByteTable EnglishBytes{
    "Linepick",
    "Setting gateway...",
    "Setting preferred dns...",
    "Setting alternate dns...",
    "Finished!",
    "Failed to set gateway!",
    "Failed to set dns!",
    "Cannot read Linepick.ini!",
    "No lines in Linepick.ini!",
    "No connection \"%s\"!",
    "No line %s!",
    "Waiting for another Linepick...",
    "Cannot open \"%s\"!",
    "netsh did not finish in time; its result is unknown.",
    "Value refused in Linepick.ini: %s",
    "Waiting for another Linepick... %s s",
    "Connection \"%s\" is not connected!",
    "No connection reaches %s!",
    "No network connection is connected!",
    "No network connection carries the default route!",
    "The traffic still goes through %s!",
    "Waiting for a given-up netsh to end... %s s",
    "Gateway %s is this PC's own address!",
    "Switching needs administrator rights or the Linepick service.",
    "The Linepick service could not be verified.",
    "The Linepick service stopped answering; the result is unknown.",
    "The Linepick service was stopped during the switch; the line may be set only in part.",
    "The Linepick service is busy; try again in a moment.",
    "Another program holds Linepick's switch lock; no command ran.",
};

constexpr ByteTable SimplifiedChineseGbk{
    "Linepick",
    "\xD5\xFD\xD4\xDA\xC9\xE8\xD6\xC3\xCD\xF8\xB9\xD8",  // 正在设置网关
    "\xD5\xFD\xD4\xDA\xC9\xE8\xD6\xC3\xCA\xD7\xD1\xA1"
    "DNS\xB7\xFE\xCE\xF1\xC6\xF7",  // 正在设置首选DNS服务器
    "\xD5\xFD\xD4\xDA\xC9\xE8\xD6\xC3\xB1\xB8\xD3\xC3"
    "DNS\xB7\xFE\xCE\xF1\xC6\xF7",  // 正在设置备用DNS服务器
    "\xC9\xE8\xD6\xC3\xCD\xEA\xB1\xCF"
    "!",  // 设置完毕!
    "\xC9\xE8\xD6\xC3\xCD\xF8\xB9\xD8\xCA\xA7\xB0\xDC"
    "!",  // 设置网关失败!
    "\xC9\xE8\xD6\xC3"
    "DNS\xB7\xFE\xCE\xF1\xC6\xF7\xCA\xA7\xB0\xDC"
    "!",  // 设置DNS服务器失败!
    "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1"
    " Linepick.ini!",  // 无法读取 Linepick.ini!
    "Linepick.ini \xD6\xD0\xC3\xBB\xD3\xD0\xCF\xDF\xC2\xB7"
    "!",  // Linepick.ini 中没有线路!
    "\xD5\xD2\xB2\xBB\xB5\xBD\xC1\xAC\xBD\xD3"
    "\"%s\"!",  // 找不到连接"%s"!
    "\xC3\xBB\xD3\xD0\xCF\xDF\xC2\xB7"
    "%s!",  // 没有线路%s!
    "\xD5\xFD\xD4\xDA\xB5\xC8\xB4\xFD\xC1\xED\xD2\xBB\xB8\xF6"
    "Linepick...",  // 正在等待另一个Linepick...
    "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA"
    "\"%s\"!",  // 无法打开"%s"!
    "netsh "
    "\xCE\xB4\xD4\xDA\xB9\xE6\xB6\xA8\xCA\xB1\xBC\xE4\xC4\xDA\xBD\xE1\xCA\xF8\xA3\xAC\xBD\xE1\xB9\xFB\xCE\xB4\xD6\xAA"
    "\xA1\xA3",  // netsh 未在规定时间内结束，结果未知。
    "Linepick.ini \xD6\xD0\xB5\xC4\xD6\xB5\xB1\xBB\xBE\xDC\xBE\xF8\xA3\xBA%s",  // Linepick.ini 中的值被拒绝：%s
    "\xD5\xFD\xD4\xDA\xB5\xC8\xB4\xFD\xC1\xED\xD2\xBB\xB8\xF6Linepick... %s \xC3\xEB",  // 正在等待另一个Linepick... %s 秒
    "\xC1\xAC\xBD\xD3\"%s\"\xCE\xB4\xC1\xAC\xBD\xD3!",                                  // 连接"%s"未连接!
    "\xC3\xBB\xD3\xD0\xC1\xAC\xBD\xD3\xC4\xDC\xB5\xBD\xB4\xEF\xCD\xF8\xB9\xD8%s!",  // 没有连接能到达网关%s!
    "\xC3\xBB\xD3\xD0\xD2\xD1\xC1\xAC\xBD\xD3\xB5\xC4\xCD\xF8\xC2\xE7\xC1\xAC\xBD\xD3!",  // 没有已连接的网络连接!
    "\xC3\xBB\xD3\xD0\xCD\xF8\xC2\xE7\xC1\xAC\xBD\xD3\xB3\xD0\xD4\xD8\xC4\xAC\xC8\xCF\xC2\xB7\xD3\xC9!",  // 没有网络连接承载默认路由!
    "\xC1\xF7\xC1\xBF\xC8\xD4\xC8\xBB\xBE\xAD\xD3\xC9%s!",  // 流量仍然经由%s!
    "\xD5\xFD\xD4\xDA\xB5\xC8\xB4\xFD\xD2\xD1\xB7\xC5\xC6\xFA\xB5\xC4 netsh \xBD\xE1\xCA\xF8... %s \xC3\xEB",  // 正在等待已放弃的 netsh 结束... %s 秒
    "\xCD\xF8\xB9\xD8%s\xCA\xC7\xB1\xBE\xBB\xFA\xD7\xD4\xBC\xBA\xB5\xC4\xB5\xD8\xD6\xB7!",  // 网关%s是本机自己的地址!
    "\xC7\xD0\xBB\xBB\xCF\xDF\xC2\xB7\xD0\xE8\xD2\xAA\xB9\xDC\xC0\xED\xD4\xB1\xC8\xA8\xCF\xDE\xBB\xF2 Linepick "
    "\xB7\xFE\xCE\xF1\xA1\xA3",  // 切换线路需要管理员权限或 Linepick 服务。
    "\xCE\xDE\xB7\xA8\xD1\xE9\xD6\xA4 Linepick \xB7\xFE\xCE\xF1\xA1\xA3",  // 无法验证 Linepick 服务。
    "Linepick \xB7\xFE\xCE\xF1\xC3\xBB\xD3\xD0\xD3\xA6\xB4\xF0\xA3\xAC\xBD\xE1\xB9\xFB\xCE\xB4\xD6\xAA\xA1\xA3",  // Linepick 服务没有应答，结果未知。
    // Linepick 服务在切换中被停止，线路可能只设置了一部分。
    "Linepick "
    "\xB7\xFE\xCE\xF1\xD4\xDA\xC7\xD0\xBB\xBB\xD6\xD0\xB1\xBB\xCD\xA3\xD6\xB9\xA3\xAC\xCF\xDF\xC2\xB7\xBF\xC9\xC4\xDC"
    "\xD6\xBB\xC9\xE8\xD6\xC3\xC1\xCB\xD2\xBB\xB2\xBF\xB7\xD6\xA1\xA3",
    // Linepick 服务正忙，请稍后再试。
    "Linepick \xB7\xFE\xCE\xF1\xD5\xFD\xC3\xA6\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD4\xD9\xCA\xD4\xA1\xA3",
    // 另一个程序占用了 Linepick 的切换锁，没有执行任何命令。
    "\xC1\xED\xD2\xBB\xB8\xF6\xB3\xCC\xD0\xF2\xD5\xBC\xD3\xC3\xC1\xCB Linepick "
    "\xB5\xC4\xC7\xD0\xBB\xBB\xCB\xF8\xA3\xAC\xC3\xBB\xD3\xD0\xD6\xB4\xD0\xD0\xC8\xCE\xBA\xCE\xC3\xFC\xC1\xEE\xA1\xA3",
};

constexpr ByteTable TraditionalChineseBig5{
    "Linepick",
    "\xA5\xBF\xA6\x62\xB3\x5D\xB8\x6D\xBA\xF4\xC3\xF6",  // 正在設置網關
    "\xA5\xBF\xA6\x62\xB3\x5D\xB8\x6D\xAD\xBA\xBF\xEF"
    "DNS\xAA\x41\xB0\xC8\xBE\xB9",  // 正在設置首選DNS服務器
    "\xA5\xBF\xA6\x62\xB3\x5D\xB8\x6D\xB3\xC6\xA5\xCE"
    "DNS\xAA\x41\xB0\xC8\xBE\xB9",  // 正在設置備用DNS服務器
    "\xB3\x5D\xB8\x6D\xA7\xB9\xB2\xA6"
    "!",  // 設置完畢!
    "\xB3\x5D\xB8\x6D\xBA\xF4\xC3\xF6\xA5\xA2\xB1\xD1"
    "!",  // 設置網關失敗!
    "\xB3\x5D\xB8\x6D"
    "DNS\xAA\x41\xB0\xC8\xBE\xB9\xA5\xA2\xB1\xD1"
    "!",  // 設置DNS服務器失敗!
    "\xB5"
    "L"
    "\xAA"
    "k"
    "\xC5\xAA\xA8\xFA"
    " Linepick.ini!",  // 無法讀取 Linepick.ini!
    "Linepick.ini \xA4\xA4\xA8"
    "S"
    "\xA6\xB3\xBD"
    "u"
    "\xB8\xF4"
    "!",  // Linepick.ini 中沒有線路!
    "\xA7\xE4\xA4\xA3\xA8\xEC\xB3"
    "s"
    "\xB1\xB5"
    "\"%s\"!",  // 找不到連接"%s"!
    "\xA8"
    "S"
    "\xA6\xB3\xBD"
    "u"
    "\xB8\xF4"
    "%s!",  // 沒有線路%s!
    "\xA5\xBF\xA6\x62\xB5\xA5\xAB\xDD\xA5\x74\xA4\x40\xAD\xD3"
    "Linepick...",  // 正在等待另一個Linepick...
    "\xB5\x4C\xAA\x6B\xA5\xB4\xB6\x7D"
    "\"%s\"!",  // 無法打開"%s"!
    "netsh "
    "\xA5\xBC\xA6\x62\xB3\x57\xA9\x77\xAE\xC9\xB6\xA1\xA4\xBA\xB5\xB2\xA7\xF4\xA1\x41\xB5\xB2\xAA\x47\xA5\xBC\xAA\xBE"
    "\xA1\x43",  // netsh 未在規定時間內結束，結果未知。
    "Linepick.ini \xA4\xA4\xAA\xBA\xAD\xC8\xB3Q\xA9\xDA\xB5\xB4\xA1G%s",  // Linepick.ini 中的值被拒絕：%s
    "\xA5\xBF\xA6"
    "b\xB5\xA5\xAB\xDD\xA5t\xA4@\xAD\xD3Linepick... %s \xAC\xED",  // 正在等待另一個Linepick... %s 秒
    "\xB3s\xB1\xB5\"%s\"\xA5\xBC\xB3s\xB1\xB5!",                   // 連接"%s"未連接!
    "\xA8S\xA6\xB3\xB3s\xB1\xB5\xAF\xE0\xA8\xEC\xB9"
    "F\xBA\xF4\xC3\xF6%s!",                                                   // 沒有連接能到達網關%s!
    "\xA8S\xA6\xB3\xA4w\xB3s\xB1\xB5\xAA\xBA\xBA\xF4\xB5\xB8\xB3s\xB1\xB5!",  // 沒有已連接的網絡連接!
    "\xA8\x53\xA6\xB3\xBA\xF4\xB5\xB8\xB3\x73\xB1\xB5\xA9\xD3\xB8\xFC\xC0\x71\xBB\x7B\xB8\xF4\xA5\xD1!",  // 沒有網絡連接承載默認路由!
    "\xAC\x79\xB6\x71\xA4\xB4\xB5\x4D\xB8\x67\xA5\xD1%s!",  // 流量仍然經由%s!
    "\xA5\xBF\xA6\x62\xB5\xA5\xAB\xDD\xA4\x77\xA9\xF1\xB1\xF3\xAA\xBA netsh \xB5\xB2\xA7\xF4... %s \xAC\xED",  // 正在等待已放棄的 netsh 結束... %s 秒
    "\xBA\xF4\xC3\xF6%s\xAC\x4F\xA5\xBB\xBE\xF7\xA6\xDB\xA4\x76\xAA\xBA\xA6\x61\xA7\x7D!",  // 網關%s是本機自己的地址!
    "\xA4\xC1\xB4\xAB\xBD\x75\xB8\xF4\xBB\xDD\xAD\x6E\xBA\xDE\xB2\x7A\xAD\xFB\xC5\x76\xAD\xAD\xA9\xCE Linepick "
    "\xAA\x41\xB0\xC8\xA1\x43",  // 切換線路需要管理員權限或 Linepick 服務。
    "\xB5\x4C\xAA\x6B\xC5\xE7\xC3\xD2 Linepick \xAA\x41\xB0\xC8\xA1\x43",  // 無法驗證 Linepick 服務。
    "Linepick \xAA\x41\xB0\xC8\xA8\x53\xA6\xB3\xC0\xB3\xB5\xAA\xA1\x41\xB5\xB2\xAA\x47\xA5\xBC\xAA\xBE\xA1\x43",  // Linepick 服務沒有應答，結果未知。
    // Linepick 服務在切換中被停止，線路可能只設定了一部分。
    "Linepick \xAA"
    "A\xB0\xC8\xA6"
    "b\xA4\xC1\xB4\xAB\xA4\xA4\xB3Q\xB0\xB1\xA4\xEE\xA1"
    "A\xBDu\xB8\xF4\xA5i\xAF\xE0\xA5u\xB3]\xA9w\xA4"
    "F\xA4@\xB3\xA1\xA4\xC0\xA1"
    "C",
    // Linepick 服務正忙，請稍後再試。
    "Linepick \xAA"
    "A\xB0\xC8\xA5\xBF\xA6\xA3\xA1"
    "A\xBD\xD0\xB5y\xAB\xE1\xA6"
    "A\xB8\xD5\xA1"
    "C",
    // 另一個程式佔用了 Linepick 的切換鎖，沒有執行任何命令。
    "\xA5t\xA4@\xAD\xD3\xB5{\xA6\xA1\xA6\xFB\xA5\xCE\xA4"
    "F Linepick \xAA\xBA\xA4\xC1\xB4\xAB\xC2\xEA\xA1"
    "A\xA8S\xA6\xB3\xB0\xF5\xA6\xE6\xA5\xF4\xA6\xF3\xA9R\xA5O\xA1"
    "C",
};

// Strict conversion: bytes that are not valid in the code page fail instead of turning into '?'.
std::wstring Decode(UINT codePage, const std::string& bytes) {
    const int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                             static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return L"<not valid in code page " + std::to_wstring(codePage) + L">";
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                          length);
    return text;
}

struct LanguageBytes {
    linepick::Language language;
    UINT codePage;
    const ByteTable& texts;
    const char* face;
};

const LanguageBytes Languages[] = {
    {linepick::Language::English, 20127, EnglishBytes, "MS Sans Serif"},
    {linepick::Language::SimplifiedChinese, 936, SimplifiedChineseGbk, "\xCB\xCE\xCC\xE5"},             // 宋体
    {linepick::Language::TraditionalChinese, 950, TraditionalChineseBig5, "\xB2\xD3\xA9\xFA\xC5\xE9"},  // 細明體
};

}  // namespace

TEST(MessageTable, WideTextsAreTheCodePageTextsConverted) {
    for (const auto& language : Languages) {
        const MessageTable& table = MessagesFor(language.language);
        for (int index = 0; index < linepick::MessageCount; ++index) {
            ASSERT_NE(table[index], nullptr);
            EXPECT_EQ(std::wstring(table[index]), Decode(language.codePage, language.texts[index]))
                << "code page " << language.codePage << ", message " << index;
        }
        EXPECT_EQ(std::wstring(FontFaceFor(language.language)), Decode(language.codePage, language.face))
            << "code page " << language.codePage;
    }
}

TEST(MessageTable, CaptionIsLinepickInEveryLanguage) {
    for (const auto& language : Languages) {
        EXPECT_STREQ(MessagesFor(language.language)[MsgCaption], L"Linepick");
    }
}

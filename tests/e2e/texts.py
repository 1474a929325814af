"""What the program shows and the limits it keeps, as the tests expect them: one place for every test file.

The texts are the program's own, character for character; the release texts come from the build (CMake passes
them to each test; these are the defaults there)."""
import os

# The release texts the program was built with.
PROMO_TEXT = os.environ.get("LINEPICK_PROMO_TEXT", "Linepick - one click, the right line")
PROMO_URL = os.environ.get("LINEPICK_PROMO_URL", "https://linepick.example/")
CREDIT_TEXT = os.environ.get("LINEPICK_CREDIT_TEXT", "Linepick")

# The step texts of each language, as the window must show them: gateway, preferred DNS, alternate DNS, done.
STEP_TEXTS = {
    "English": ("Setting gateway...", "Setting preferred dns...", "Setting alternate dns...", "Finished!"),
    "Simplified": ("正在设置网关", "正在设置首选DNS服务器", "正在设置备用DNS服务器", "设置完毕!"),
    "Traditional": ("正在設置網關", "正在設置首選DNS服務器", "正在設置備用DNS服務器", "設置完畢!"),
}
SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED = STEP_TEXTS["English"]

# What a failed step says in each language: (gateway never taken, DNS command failed).
FAILURE_TEXTS = {
    "English": ("Failed to set gateway!", "Failed to set dns!"),
    "Simplified": ("设置网关失败!", "设置DNS服务器失败!"),
    "Traditional": ("設置網關失敗!", "設置DNS服務器失敗!"),
}
GATEWAY_FAILED, DNS_FAILED = FAILURE_TEXTS["English"]

# What the bar says at start instead of the caption when Linepick.ini gives no line.
CANNOT_READ_CONFIG = {"English": "Cannot read Linepick.ini!", "Simplified": "无法读取 Linepick.ini!"}
NO_LINES = {"English": "No lines in Linepick.ini!", "Simplified": "Linepick.ini 中没有线路!"}
# A switch to a connection that no adapter carries names it ({} is the name as the program read it).
NO_CONNECTION = {"English": 'No connection "{}"!', "Simplified": '找不到连接"{}"!'}
# The connection named in Linepick.ini is there but down or without an IPv4 address ({}: its name).
NOT_CONNECTED = {"English": 'Connection "{}" is not connected!', "Simplified": '连接"{}"未连接!',
                 "Traditional": '連接"{}"未連接!'}
# Linepick.ini names no connection and no connected adapter is on the network of the line's gateway ({}).
NONE_REACHES_GATEWAY = {"English": "No connection reaches {}!", "Simplified": "没有连接能到达网关{}!",
                        "Traditional": "沒有連接能到達網關{}!"}
# Linepick.ini names no connection, the line has no gateway, and no adapter is connected.
NONE_CONNECTED = {"English": "No network connection is connected!", "Simplified": "没有已连接的网络连接!",
                  "Traditional": "沒有已連接的網絡連接!"}
# The line's gateway is set, but another connection's route still carries the traffic ({}: "NAME (gateway)").
TRAFFIC_ELSEWHERE = {"English": "The traffic still goes through {}!"}
# /LINE:n for a line the file does not give.
NO_LINE = "No line {}!"
# A second copy while the first one switches.
WAITING_FOR_OTHER = "Waiting for another Linepick..."

# A click on the status bar whose address the desktop shell did not take over ({} is the address).
WEB_ADDRESS_NOT_OPENED = {"English": 'Cannot open "{}"!', "Simplified": '无法打开"{}"!', "Traditional": '無法打開"{}"!'}
# After a step's failure text: its command ran past the time limit and was given up.
SHELL_DID_NOT_FINISH = {"English": "netsh did not finish in time; its result is unknown.",
                        "Simplified": "netsh 未在规定时间内结束，结果未知。",
                        "Traditional": "netsh 未在規定時間內結束，結果未知。"}
# A line whose value would change the command's words, or cannot work ({} is "Key=value").
VALUE_REFUSED = {"English": "Value refused in Linepick.ini: {}", "Simplified": "Linepick.ini 中的值被拒绝：{}",
                 "Traditional": "Linepick.ini 中的值被拒絕：{}"}
# A second copy that has waited 10 s or more ({} is the whole seconds).
WAITING_FOR_OTHER_FOR = {"English": "Waiting for another Linepick... {} s",
                         "Simplified": "正在等待另一个Linepick... {} 秒",
                         "Traditional": "正在等待另一個Linepick... {} 秒"}
# A switch that waits for a command an earlier switch gave up ({} is the whole seconds waited).
WAITING_FOR_GIVEN_UP = {"English": "Waiting for a given-up netsh to end... {} s",
                        "Simplified": "正在等待已放弃的 netsh 结束... {} 秒",
                        "Traditional": "正在等待已放棄的 netsh 結束... {} 秒"}
# A command is given up after this many seconds.
COMMAND_TIME_LIMIT = 60

# The switch gives up after this many gateway commands that the system does not confirm.
GATEWAY_ATTEMPTS = 5

# Where the product suite keeps LangIndex (the language of the texts), in the 32-bit view.
PRODUCT_KEY = "HKLM\\Software\\TessaroHolvik"

# No service answered, the process may not change the network, and the rights prompt was declined or failed.
NEEDS_RIGHTS = {"English": "Switching needs administrator rights or the Linepick service.",
                "Simplified": "切换线路需要管理员权限或 Linepick 服务。"}
# Something other than the registered service holds the service's pipe.
SERVICE_NOT_VERIFIED = {"English": "The Linepick service could not be verified.",
                        "Simplified": "无法验证 Linepick 服务。"}
# The service went away during a switch.
SERVICE_STOPPED_ANSWERING = {"English": "The Linepick service stopped answering; the result is unknown.",
                             "Simplified": "Linepick 服务没有应答，结果未知。"}
# The service was stopped during a switch: what ran before the stop stays.
SERVICE_STOPPED_MID_SWITCH = {"English": "The Linepick service was stopped during the switch; the line may be set only "
                                         "in part.",
                              "Simplified": "Linepick 服务在切换中被停止，线路可能只设置了一部分。"}
# Every place the service serves stayed taken.
SERVICE_BUSY = {"English": "The Linepick service is busy; try again in a moment.",
                "Simplified": "Linepick 服务正忙，请稍后再试。"}

/*
 * Builds the help box's text: the fixed usage of the seven modes, a blank line, then the program's
 * name and version, licence, a command-line pointer and the build ID, converted once to GBK for
 * the message box.
 */
#include "app/help_text.h"

#include <string>

#include "build_info.h"
#include "text/encoding.h"

namespace quorrel::app {
namespace {

constexpr std::string_view kUsage =
    "1.繁体转简体\r\n繁体字 转换成 简体字\r\n\r\n"
    "2.简体转繁体\r\n简体字 转换成 繁体字\r\n\r\n"
    "3.文字转拼音\r\n汉字 转换成 拼音以空格隔开，点击删除按钮即可删除全部空格\r\n\r\n"
    "4.数字转大写\r\n1234567890 转换成 一二三四五六七八九零\r\n\r\n"
    "5.大写转数字\r\n一二三四五六七八九零 转换成 1234567890\r\n\r\n"
    "6.数字转汉字\r\n1234567890 转换成 壹贰叁肆伍陆柒捌玖零\r\n\r\n"
    "7.汉字转数字\r\n壹贰叁肆伍陆柒捌玖零 转换成 1234567890";

}  // namespace

GbkText helpText() {
    // QUORREL_VERSION and QUORREL_BUILD_ID must expand to string literals, since they are joined
    // to their neighbours at compile time.
    const std::string about = std::string(kUsage) + "\r\n\r\n" +
                              "Quorrel " QUORREL_VERSION
                              "\r\n"
                              "许可证：MIT\r\n"
                              "命令行：同样的转换见 quorrel-convert --help\r\n"
                              "构建：" QUORREL_BUILD_ID;
    return toGbkText(about);
}

}  // namespace quorrel::app

#pragma once
// Opening an outside address (the store page, the privacy policy). Only web
// and mail addresses are accepted, and the opener is started with an argument
// vector, never through a shell, so an address cannot run a command.

#include <string_view>

namespace kb {

/// True for http://, https:// (followed by something) and mailto: (followed by
/// something) addresses, scheme in any letter case, with no control characters.
bool isOpenableUrl(std::string_view url);

/// Starts `xdg-open <url>` without a shell and without waiting for it. A refused
/// address or a failed start is an error line and false.
bool openUrlWithoutShell(std::string_view url);

}  // namespace kb

#pragma once
// The loading scene "QENTInGameLoadingAnimated": fades in a loading screen
// with a progress bar, a percentage, a turning wheel and rotating driving
// tips, and opens the scene stored under "QENTSceneToLoadName".

#include <string>
#include <vector>

namespace kb {
class Runtime;
}

namespace content {

/// The driving tips the loading screen rotates through.
const std::vector<std::string>& loadingTips();

void buildLoadingScene(kb::Runtime& rt);

}  // namespace content

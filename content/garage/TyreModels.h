#pragma once
// The garage's tyre models as object templates, one per tyre of the garage
// list and in its order (the garage's `Wheels` and the level's `Tyres` both
// name them). Each is drawn from its data: a tyre and a rim of its style,
// colour and spoke count, three renderers in all (rubber, rim, accent).
//
// A model is built for a left-hand wheel of radius kTyreModelRadius (BusWheels.h):
// its axle is x and its rim faces -x, outboard; a right-hand wheel's copy is
// turned 180 degrees about y. Its root is named after its template.

#include <string>
#include <vector>

#include "content/garage/GarageCatalogue.h"

namespace kb {
class Runtime;
}

namespace content {

/// The template name of tyre model i.
std::string tyreTemplateName(int index);

/// Registers one template per tyre and returns their names, by tyre index.
std::vector<std::string> registerTyreModels(kb::Runtime& rt, const std::vector<TyreItem>& tyres);

}  // namespace content

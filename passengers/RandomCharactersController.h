#pragma once
// The passenger set of a level, on its characters group: draws the level's
// passengers from the pool without replacement and gives each a seat of the
// player's bus.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class RandomCharactersController : public kb::Component {
    KB_COMPONENT(RandomCharactersController)
public:
    /// The level's pool of characters; only entries 0 to 9 are ever drawn.
    std::vector<kb::Handle<kb::GameObject>> Characters;
    /// One slot per passenger; the count is the level's passenger count, the
    /// entries are drawn when the component starts.
    std::vector<kb::Handle<kb::GameObject>> Passengers;
    kb::Handle<GameplayController> gpCpntroller;
    /// The indices a draw starts from.
    std::array<int, 10> array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    /// Indices not drawn yet.
    std::vector<int> list;

    /// Draws an index without replacement; on an empty list refills it from
    /// array when reloadEmptyList is set, otherwise returns -1.
    int GetUniqueRandom(bool reloadEmptyList);
    /// Fills every slot with a drawn character.
    void choosePassengers();
    /// Activates every passenger and sends it to its seat in the bus.
    void AssignPassengersDestination();

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace kerbside

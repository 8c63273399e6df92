// GameSystemOrder: FindSystemOrderFaults over lists of tiny system classes that declare what
// they come after (Tarvel::After), as recorded by RegisterGameSystem.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "framework/GameSystem.h"
#include "framework/GameSystemOrder.h"
#include "framework/GameSystemRegistration.h"
#include "support/PrintCase.h"

namespace Tarvel {
// Feeds FindSystemOrderFaults lists of small systems and compares its faults with the expected
// index pairs. A class states what it follows through a ComesAfter alias, which counts only once
// RegisterGameSystem has run for that class. A case spells its list in letters, Build turns them
// into components in the same order, and the indexes in a fault are positions in that string.
// PrintTo sits in SystemOrderFault's namespace so that GoogleTest finds it and prints mismatches
// readably.
void PrintTo(const SystemOrderFault& f, std::ostream* os) { *os << "(" << f.early << " above " << f.later << ")"; }
}  // namespace Tarvel

namespace framework_test {
namespace {

using Tarvel::After;
using Tarvel::SystemOrderFault;

// After has to accept an incomplete class, since Finisher names Spawner before Spawner's body
// appears.
class Spawner;
class Finisher;

class Finisher : public Tarvel::GameSystem {
 public:
  using ComesAfter = After<Spawner>;  // named while only declared
};
class Spawner : public Tarvel::GameSystem {};
class Reader : public Tarvel::GameSystem {
 public:
  using ComesAfter = After<Finisher, Spawner>;
};
// Declares nothing itself; ComesAfter is found through inheritance from Reader.
class DerivedReader : public Reader {};
// Left out of RegisterOrderTestSystems, so its alias is never recorded.
class Unregistered : public Tarvel::GameSystem {
 public:
  using ComesAfter = After<Spawner>;
};

static_assert(After<Finisher, Spawner>::Names<Spawner> && !After<Finisher>::Names<Spawner>);

// NOTE: a run-time check: the address of a static is no constant expression under the sanitizers.
TEST(GameSystemOrder, EachClassHasAKeyOfItsOwn) {
  EXPECT_NE(Tarvel::SystemClassKeyOf<Spawner>(), Tarvel::SystemClassKeyOf<Finisher>());
}

void RegisterOrderTestSystems() {
  TypeRegistry& r = TypeRegistry::Instance();
  Tarvel::RegisterGameSystem<Spawner>(r, "SystemOrderSpawner");
  Tarvel::RegisterGameSystem<Finisher>(r, "SystemOrderFinisher");
  Tarvel::RegisterGameSystem<Reader>(r, "SystemOrderReader");
  Tarvel::RegisterGameSystem<DerivedReader>(r, "SystemOrderDerivedReader");
}

// A list written one letter per system: S Spawner, F Finisher, R Reader, D DerivedReader,
// U Unregistered.
struct OrderCase : test_support::NamedCase {
  std::string list;
  // In each pair the first system stands above the second but must follow it. Vectors compare
  // element by element, so the sequence of the pairs counts too.
  std::vector<SystemOrderFault> faults;
};

class SystemOrder : public ::testing::TestWithParam<OrderCase> {
 protected:
  // Members initialize in declaration order, so the classes are registered before the engine
  // exists and before Build adds any component.
  bool registered = (RegisterOrderTestSystems(), true);
  Engine engine;

  std::vector<Tarvel::IGameSystem*> Build(const std::string& letters) {
    std::vector<Tarvel::IGameSystem*> systems;
    for (char letter : letters) {
      GameObject& object = engine.scene().CreateObject(std::string(1, letter));
      switch (letter) {
        case 'S':
          systems.push_back(&object.AddComponent<Spawner>());
          break;
        case 'F':
          systems.push_back(&object.AddComponent<Finisher>());
          break;
        case 'R':
          systems.push_back(&object.AddComponent<Reader>());
          break;
        case 'D':
          systems.push_back(&object.AddComponent<DerivedReader>());
          break;
        case 'U':
          systems.push_back(&object.AddComponent<Unregistered>());
          break;
        default:
          // Nothing is pushed for an unknown letter, so the systems after it would move up one
          // index.
          ADD_FAILURE() << "no system class for '" << letter << "'";
      }
    }
    return systems;
  }
};

TEST_P(SystemOrder, FindsEachSystemListedAboveOneItMustFollow) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(Tarvel::FindSystemOrderFaults(Build(c.list)), c.faults) << c.list;
}

// In RFS, R at 0 must follow F at 1 and S at 2, and F must follow S, which gives three pairs. In
// FSS only the nearer S is reported, not {0, 2}. In SFRF the F at 1 does not excuse R at 2 from
// following the F at 3.
INSTANTIATE_TEST_SUITE_P(Lists, SystemOrder,
                         ::testing::Values(OrderCase{"InOrder", "SFR", {}},
                                           OrderCase{"OneAboveWhatItFollows", "FS", {{0, 1}}},
                                           OrderCase{"EveryRelationOfEveryEntry", "RFS", {{0, 1}, {0, 2}, {1, 2}}},
                                           OrderCase{"TheFirstEntryBelowIsNamed", "FSS", {{0, 1}}},
                                           OrderCase{"ARepeatedSystemIsCheckedAtEachPlace", "SFRF", {{2, 3}}},
                                           OrderCase{"AnAbsentClassBindsNothing", "R", {}},
                                           OrderCase{"OnlyThePresentRelationCounts", "RS", {{0, 1}}},
                                           OrderCase{"ADerivedClassInheritsTheRelation", "DS", {{0, 1}}},
                                           OrderCase{"AnUnregisteredClassCarriesNone", "US", {}}),
                         test_support::CaseName());

}  // namespace
}  // namespace framework_test

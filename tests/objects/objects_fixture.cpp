/*
 * Binds ten operation names to the member functions that the recording probe inherits, each name
 * spelled exactly like its function, in one chained builder expression that returns the builder
 * from call to call.
 */
#include "objects_fixture.h"

namespace leap::test {

void ObjectsProbe::describe(TypeBuilder<ObjectsProbe>& t) {
  using P = ObjectsProbe;
  t.op("UpdateScoreText", &P::UpdateScoreText)
      .op("UpdateCoinsText", &P::UpdateCoinsText)
      .op("PlayClip", &P::PlayClip)
      .op("PlayHitBlockSound", &P::PlayHitBlockSound)
      .op("PlayMushroomAppearSound", &P::PlayMushroomAppearSound)
      .op("PlayBaloonSound", &P::PlayBaloonSound)
      .op("PlayIceBlockSound", &P::PlayIceBlockSound)
      .op("PlayTrampoline1Sound", &P::PlayTrampoline1Sound)
      .op("PlayTrampoline2Sound", &P::PlayTrampoline2Sound)
      .op("MakeCageDownSound", &P::MakeCageDownSound);
}

}  // namespace leap::test

// SDL runs offscreen for the whole test program.

#include "render/render_fixture.h"

namespace {
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new render_test::SdlEnvironment);
}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>  // defines __GLIBC__ where the GNU C library is the one in use

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/system/MemoryReuse.h"

namespace {

// A picture-sized block comes from the heap rather than a mapping of its own, and once freed
// stays there for the next picture instead of going back to the system.
TEST(MemoryReuse, AFreedPictureSizedBlockIsKeptForTheNext) {
#if defined(__GLIBC__)
  ASSERT_TRUE(KeepFreedMemoryForReuse());
  constexpr std::size_t kPicture = std::size_t{4} << 20;
  const std::size_t mappedBefore = mallinfo2().hblkhd;
  char* volatile block = static_cast<char*>(std::malloc(kPicture));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x5A, kPicture);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
  std::free(block);
  EXPECT_GE(mallinfo2().fordblks, kPicture);
#else
  GTEST_SKIP() << "only the GNU C library is asked";
#endif
}

}  // namespace

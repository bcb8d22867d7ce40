// The encoded bytes of a stream: bytes already in memory are used where they are,
// from the stream's position, and the stream is left at its end as a read leaves it.
#include <gtest/gtest.h>

#include <vector>

#include "s/image/util/EncodedBytes.h"
#include "s/io/MemoryInput.h"

namespace {

using s::image::util::EncodedBytes;
using s::image::util::EncodedBytesStatus;

TEST(EncodedBytes, BytesInMemoryAreUsedWithoutACopy) {
  const std::vector<uint8_t> file = {1, 2, 3, 4, 5, 6, 7, 8};
  s::io::MemoryInput in(file.data(), file.size());
  ASSERT_TRUE(in.seek(3));
  EncodedBytes bytes;
  ASSERT_EQ(bytes.read(in, 100), EncodedBytesStatus::kRead);
  EXPECT_EQ(bytes.data(), file.data() + 3);
  EXPECT_EQ(bytes.size(), 5u);
  EXPECT_EQ(in.getPosition(), 8);

  // At the end there is nothing more; past the limit nothing is taken.
  EXPECT_EQ(bytes.read(in, 100), EncodedBytesStatus::kEmpty);
  EXPECT_EQ(bytes.size(), 0u);
  in.rewind();
  EXPECT_EQ(bytes.read(in, 7), EncodedBytesStatus::kTooLarge);
  EXPECT_EQ(bytes.size(), 0u);
  in.rewind();
  EXPECT_EQ(bytes.read(in, 8), EncodedBytesStatus::kRead);
  EXPECT_EQ(bytes.size(), 8u);
}

}  // namespace

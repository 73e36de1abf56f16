// Downloads within limits: the byte cap, the side limit read from the header, shrinking to a fit and the
// time-out of a server that never answers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/ImageDownload.h"
#include "engine/render/Png.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPump.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::net;

namespace {

// Encodes a plain picture of the given size by saving it to a temporary file and reading the bytes
// back. The file is opened in binary mode so that no byte is translated on the way.
std::string PngBytes(int w, int h) {
    TempDir dir;
    EXPECT_TRUE(SavePng(Image(w, h, {10, 200, 90, 255}), (dir.path / "p.png").string()));
    std::ifstream in(dir.path / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ImageDownloadTest : public ::testing::Test {
  protected:
    struct Outcome {
        std::shared_ptr<Image> image;
        std::string error = "pending";
    };
    // Turns the callback interface into a plain return value by running frames until the callback
    // has fired. The callback refers to locals of this method, so a download still pending after
    // 10 seconds is reported as a failure.
    Outcome Download(const std::string& path, const ImageDownloadLimits& limits) {
        Outcome out;
        bool done = false;
        DownloadImage(server_.Url(path), limits, [&](std::shared_ptr<Image> image, const std::string& error) {
            out = {std::move(image), error};
            done = true;
        });
        EXPECT_TRUE(PumpUntil(
            engine_, [&] { return done; }, 10))
            << path;
        return out;
    }

    LoopbackServer server_;
    Engine engine_;
    // Silences the log for the test and keeps the old sink. The destructor body runs before the
    // members are destroyed, so the old sink is back in place when the engine shuts down.
    LogSink previous_ = SetLogSink([](std::string_view) {});
    ~ImageDownloadTest() override { SetLogSink(previous_); }
};

TEST_F(ImageDownloadTest, LimitsRefuseLargePicturesAndShrinkWhatFits) {
    const std::string big = PngBytes(300, 200);
    server_.SetHandler(
        [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "image/png"); });

    ImageDownloadLimits limits;
    // The longer side is brought to 60 and the shape is kept: 300 x 200 scaled by 60 / 300 gives
    // 60 x 40.
    limits.fitSide = 60;
    Outcome shrunk = Download("/a.png", limits);
    ASSERT_TRUE(shrunk.image) << shrunk.error;
    EXPECT_EQ(shrunk.image->width(), 60);
    EXPECT_EQ(shrunk.image->height(), 40);

    // fitSide is still 60, but the side limit applies to the picture as sent: 300 is over 256, so
    // it is refused and not shrunk.
    limits.maxSide = 256;
    Outcome refused = Download("/a.png", limits);
    EXPECT_FALSE(refused.image);
    EXPECT_EQ(refused.error, kNotAnImageError);

    limits = {};
    // One byte less than the file needs, with the other limits back at their defaults, so the byte
    // cap alone decides.
    limits.maxBytes = big.size() - 1;
    Outcome tooLong = Download("/a.png", limits);
    EXPECT_FALSE(tooLong.image);
    EXPECT_NE(tooLong.error, kNotAnImageError);  // cut off by the transfer, not by the decoder
    EXPECT_FALSE(tooLong.error.empty());
}

TEST_F(ImageDownloadTest, AServerThatNeverAnswersEndsInTheTimeOut) {
    server_.Stall();
    ImageDownloadLimits limits;
    // Far below the 10 seconds that Download waits, so the outcome comes from the request's own
    // time-out.
    limits.timeoutMs = 300;
    Outcome out = Download("/slow.png", limits);
    EXPECT_FALSE(out.image);
    EXPECT_FALSE(out.error.empty());
    server_.Release();
}

}  // namespace

#include "platform/ads.h"

namespace platform {

void FakeAds::showInterstitial() {
    ++interstitialsShown;
    if (listener.onInterstitialClosed) listener.onInterstitialClosed();
}

void FakeAds::showRewardedVideo(const std::string& placement) {
    ++videosShown;
    if (videoFinishes && listener.onRewardedVideoFinished) listener.onRewardedVideoFinished(placement);
    if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
}

void SimulatedAds::showInterstitial() {
    // A show while an overlay is up would stack two ads over each other; the first one wins.
    if (overlay_ != Overlay::None) return;
    ++interstitialsShown;
    overlay_ = Overlay::Interstitial;
    age_ = 0;
}

void SimulatedAds::showRewardedVideo(const std::string& placement) {
    if (overlay_ != Overlay::None) return;
    ++videosShown;
    overlay_ = Overlay::Video;
    age_ = 0;
    placement_ = placement;
}

bool SimulatedAds::canClose() const {
    switch (overlay_) {
        case Overlay::None: return false;
        case Overlay::Interstitial: return age_ >= kInterstitialCloseAfter;
        case Overlay::Video: return true;  // closing early forfeits the reward
    }
    return false;
}

void SimulatedAds::tick(double dt) {
    if (overlay_ == Overlay::None) return;
    age_ += dt;
    if (overlay_ == Overlay::Video && age_ >= kVideoLength) {
        // Clear the overlay before the callbacks so that a listener may show the next ad.
        overlay_ = Overlay::None;
        const std::string placement = std::move(placement_);
        placement_.clear();
        if (listener.onRewardedVideoFinished) listener.onRewardedVideoFinished(placement);
        if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
    }
}

void SimulatedAds::close() {
    if (!canClose()) return;
    const Overlay was = overlay_;
    overlay_ = Overlay::None;
    age_ = 0;
    if (was == Overlay::Interstitial) {
        if (listener.onInterstitialClosed) listener.onInterstitialClosed();
    } else {
        const std::string placement = std::move(placement_);
        placement_.clear();
        if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
    }
}

}  // namespace platform

package com.tarn.plugin.mgr;

import com.tarn.engine.HostMessages;

/** The advert calls of the host layer, as a test double; a video answers from another thread. */
public final class AdManager {
    private static final String OBJECT = "AdManager";

    private AdManager() {}

    public static boolean isBannerReady() {
        CallLog.add("AdManager.isBannerReady()");
        return false;
    }

    public static boolean isVideoReady() {
        CallLog.add("AdManager.isVideoReady()");
        return true;
    }

    public static void showSplash() { CallLog.add("AdManager.showSplash()"); }
    public static void showHotSplash() { CallLog.add("AdManager.showHotSplash()"); }
    public static void hideBanner() { CallLog.add("AdManager.hideBanner()"); }
    public static void showVideoInterstitial() { CallLog.add("AdManager.showVideoInterstitial()"); }
    public static void showBanner(int gravity) { CallLog.add("AdManager.showBanner(int " + gravity + ")"); }

    public static void showVideo(String placement) {
        CallLog.add("AdManager.showVideo(String " + placement + ")");
        CallLog.background(() -> {
            for (String m : new String[] {"OnAdLoadStart", "OnAdLoadSuccess", "OnAdShow", "OnAdShowEnd", "OnAdClose"})
                HostMessages.send(OBJECT, m, "Video");
        });
    }

    public static void showOptimizedInter(String placement) {
        CallLog.add("AdManager.showOptimizedInter(String " + placement + ")");
    }

    public static void showInterstitial(String placement) {
        CallLog.add("AdManager.showInterstitial(String " + placement + ")");
    }

    public static void showNative(String placement) { CallLog.add("AdManager.showNative(String " + placement + ")"); }
}

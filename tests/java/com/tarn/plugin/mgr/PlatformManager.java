package com.tarn.plugin.mgr;

import com.tarn.engine.HostMessages;

/** The platform calls of the host layer, as a test double: records each call and answers as a device. */
public final class PlatformManager {
    private static final String OBJECT = "PlatformManager";
    private static String data = "{\"kChannel\":\"HUAWEI\",\"kPid\":\"4711\",\"kNickname\":\"小明😀\"}";

    private PlatformManager() {}

    public static void login(int type) {
        CallLog.add("PlatformManager.login(int " + type + ")");
        CallLog.background(() -> HostMessages.send(OBJECT, "OnLogin", "{\"type\":" + type + ",\"id\":\"jni-openid\"}"));
    }

    public static void logout() { CallLog.add("PlatformManager.logout()"); }
    public static void goGameCenter() { CallLog.add("PlatformManager.goGameCenter()"); }
    public static void goComment() { CallLog.add("PlatformManager.goComment()"); }
    public static void showUserAgreement() { CallLog.add("PlatformManager.showUserAgreement()"); }
    public static void showPrivacyPolicy() { CallLog.add("PlatformManager.showPrivacyPolicy()"); }
    public static void onBackPressed() { CallLog.add("PlatformManager.onBackPressed()"); }
    public static void hideLoadingView() { CallLog.add("PlatformManager.hideLoadingView()"); }

    public static void doBilling(String productId) {
        CallLog.add("PlatformManager.doBilling(String " + productId + ")");
        HostMessages.send(OBJECT, productId.startsWith("bad") ? "OnBillingFailed" : "OnBillingSuccess", productId);
    }

    public static String getData() {
        CallLog.add("PlatformManager.getData()");
        return data;
    }

    public static void setData(String key, int value) {
        CallLog.add("PlatformManager.setData(String " + key + ", int " + value + ")");
    }

    public static void setData(String key, String value) {
        CallLog.add("PlatformManager.setData(String " + key + ", String " + value + ")");
    }

    public static void showToast(String message) {
        if (message.equals("throw")) throw new IllegalStateException("the toast was refused");
        CallLog.add("PlatformManager.showToast(String " + message + ")");
    }
}

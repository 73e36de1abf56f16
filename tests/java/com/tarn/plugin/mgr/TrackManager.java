package com.tarn.plugin.mgr;

/** The analytics calls of the host layer, as a test double. */
public final class TrackManager {
    private TrackManager() {}

    public static void track(String events) { CallLog.add("TrackManager.track(String " + events + ")"); }
    public static void userSet(String properties) { CallLog.add("TrackManager.userSet(String " + properties + ")"); }
    public static void userAdd(String properties) { CallLog.add("TrackManager.userAdd(String " + properties + ")"); }
}

package com.tarn.plugin.mgr;

import java.util.ArrayList;
import java.util.List;

/** What the test host classes were asked, in order, for the native test to read back. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> workers = new ArrayList<>();

    private CallLog() {}

    static synchronized void add(String call) {
        calls.add(call);
    }

    /** Every call since the last drain, one per line. */
    public static synchronized String drain() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** Runs `work` on its own thread, as advert and login SDKs answer. */
    static synchronized void background(Runnable work) {
        Thread t = new Thread(work, "host-worker");
        workers.add(t);
        t.start();
    }

    /** Waits for every background answer to have been sent. */
    public static void awaitWorkers() throws InterruptedException {
        List<Thread> pending;
        synchronized (CallLog.class) {
            pending = new ArrayList<>(workers);
            workers.clear();
        }
        for (Thread t : pending) t.join();
    }
}

package com.tarn.engine;

/**
 * Messages from the host layer to the game: the method to run on the scene object of that name, with one
 * string. Any thread may send; the game receives them on its main thread between frames.
 */
public final class HostMessages {
    private HostMessages() {}

    public static native void send(String object, String method, String arg);
}

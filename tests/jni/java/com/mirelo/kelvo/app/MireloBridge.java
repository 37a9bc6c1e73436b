package com.mirelo.kelvo.app;

import java.util.ArrayList;
import java.util.List;

/**
 * The host class as the game sees it on a phone, played by a desktop JVM: it
 * records every call the game makes and answers advert requests the way the
 * test asks, through the game's native SendMessageToGame.
 */
public final class MireloBridge {
    private static final List<String> calls = new ArrayList<>();
    // The "IsOk" value an advert request is answered with; null: no answer.
    private static String advertAnswer = null;
    // Answer from a thread of the host's own, as a real advert SDK does.
    private static boolean answerFromOwnThread = false;
    // The next call fails with an exception, as a broken host would.
    private static boolean throwNext = false;

    private MireloBridge() {}

    public static void Configure(String answer, boolean ownThread, boolean failNext) {
        advertAnswer = answer;
        answerFromOwnThread = ownThread;
        throwNext = failNext;
    }

    /** Every call since the last take, one line each: "sequence method arg|arg". */
    public static synchronized String[] TakeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void OnMsgByKelvo(int sequence, String method, String[] args) throws InterruptedException {
        synchronized (MireloBridge.class) {
            calls.add(sequence + " " + method + " " + String.join("|", args));
        }
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("the host could not take " + method);
        }
        String result;
        if (method.equals("AdRewardShow")) {
            result = "CbAdRewardRst";
        } else if (method.equals("AdInterstitialShow")) {
            result = "CbAdInterstitialRst";
        } else {
            return;
        }
        if (advertAnswer == null) return;
        final String message = "{\"Method\":\"" + result + "\",\"IsOk\":" + advertAnswer + "}";
        if (answerFromOwnThread) {
            Thread answering = new Thread(() -> SendMessageToGame("MireloBridge", "OnMsgByNative", message));
            answering.start();
            answering.join();
        } else {
            SendMessageToGame("MireloBridge", "OnMsgByNative", message);
        }
    }

    public static native void SendMessageToGame(String objectName, String method, String message);
}

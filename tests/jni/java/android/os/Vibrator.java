package android.os;

import java.util.ArrayList;
import java.util.List;

/** Records the length of every pulse instead of vibrating. */
public class Vibrator {
    private static final List<Long> pulses = new ArrayList<>();

    public void vibrate(long milliseconds) {
        synchronized (pulses) {
            pulses.add(milliseconds);
        }
    }

    /** Every pulse since the last take, in milliseconds. */
    public static long[] TakePulses() {
        synchronized (pulses) {
            long[] taken = new long[pulses.size()];
            for (int i = 0; i < taken.length; ++i) taken[i] = pulses.get(i);
            pulses.clear();
            return taken;
        }
    }
}

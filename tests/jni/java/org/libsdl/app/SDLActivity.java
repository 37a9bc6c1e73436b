package org.libsdl.app;

import android.app.Activity;

/**
 * The player activity class as the game's vibrator code expects it: a static
 * field currentActivity holding the running activity. (The app has to provide
 * this field; see docs/android.md.)
 */
public class SDLActivity extends Activity {
    public static Activity currentActivity = null;

    /** Makes a running activity current, or none. */
    public static void Install(boolean running) {
        currentActivity = running ? new SDLActivity() : null;
    }
}

package android.app;

import android.content.Context;
import android.os.Vibrator;

/** An activity whose only system service is a recording vibrator. */
public class Activity extends Context {
    public final Vibrator vibrator = new Vibrator();
    public String lastServiceAsked = null;

    @Override
    public Object getSystemService(String name) {
        lastServiceAsked = name;
        return name.equals("vibrator") ? vibrator : null;
    }

    @Override
    public Context getApplicationContext() {
        return this;
    }
}

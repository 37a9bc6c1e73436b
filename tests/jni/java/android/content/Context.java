package android.content;

/** The part of Android's Context the game's vibrator code calls, for a desktop JVM. */
public abstract class Context {
    public abstract Object getSystemService(String name);

    public abstract Context getApplicationContext();
}

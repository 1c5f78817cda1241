package palim.game.Kordo;

// Stands in for the phone host: loads the game's library, starts its renderer
// and answers the exit request through the native callback.
public class Kordo {
    public static int requests = 0;
    public static int lastRequest = -1;

    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    public static native void nativeRendererStart(int width, int height);

    public static native void callCplusMethod(int code);

    public static void testFunWithInt(int code) {
        ++requests;
        lastRequest = code;
        if (code == 0) callCplusMethod(0);
    }
}

package palim.game.Kordo;

// A host that never added the request method: the game's requests find nothing.
public class Kordo {
    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    public static native void nativeRendererStart(int width, int height);

    public static native void callCplusMethod(int code);
}

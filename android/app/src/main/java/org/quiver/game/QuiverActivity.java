package org.quiver.game;

import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity running the game's own main(): the same command line as on a desktop, told to
 * draw with OpenGL ES full screen, keep its settings in the app's private files and read the
 * scenes copied there from the APK.
 */
public class QuiverActivity extends SDLActivity {
    private static final String TAG = "Quiver";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // The game reads plain files; the APK's assets are copied out once per version.
        copyAssets("scenes", new File(getFilesDir(), "assets/scenes"));
        super.onCreate(savedInstanceState);
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected String[] getArguments() {
        String files = getFilesDir().getAbsolutePath();
        return new String[] {
            "play", "--gles", "--fullscreen", "--data-dir", files, "--assets", files + "/assets"
        };
    }

    private void copyAssets(String from, File to) {
        AssetManager assets = getAssets();
        try {
            String[] names = assets.list(from);
            if (names == null || names.length == 0) {
                copyFile(assets, from, to);
                return;
            }
            to.mkdirs();
            for (String name : names) {
                copyAssets(from + "/" + name, new File(to, name));
            }
        } catch (IOException error) {
            Log.e(TAG, "cannot copy " + from + ": " + error);
        }
    }

    private static void copyFile(AssetManager assets, String from, File to) throws IOException {
        try (InputStream in = assets.open(from); OutputStream out = new FileOutputStream(to)) {
            byte[] buffer = new byte[16384];
            for (int read; (read = in.read(buffer)) > 0; ) {
                out.write(buffer, 0, read);
            }
        }
    }
}

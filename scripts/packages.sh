# The Debian packages the scripts install (sourced by scripts/setup and scripts/start).

# What building the program and its window, and running it, need.
run_packages=(cmake g++ make qt6-base-dev libxcb1-dev libgl-dev fonts-dejavu-core)

# What the tests and the benchmarks need besides.
test_packages=(libgtest-dev xvfb xdotool x11-utils imagemagick libgif-dev
               # the film benchmark's reference, and a second decoder for the films' tests
               gifsicle python3-pil
               # the independent ephemeris that the real sky is checked against
               python3-erfa
               # the Debian package and the checks of its files
               dpkg-dev file desktop-file-utils appstream man-db lintian binutils xdg-user-dirs
               # what --picture opens, for the test that it opens nothing of a toolkit
               strace
               # msgfmt and its kin, for the checks of the translations
               gettext
               # the browser page's tests in Firefox ESR and in WebKit (WebKitWebDriver
               # drives the MiniBrowser of libwebkit2gtk-4.1-0, in Xvfb)
               firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0)

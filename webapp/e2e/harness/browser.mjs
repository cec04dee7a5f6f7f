/** Debian's Chromium, headless, driven by playwright-core; nothing downloads a browser. */
import { chromium } from "playwright-core";

export const CHROMIUM = process.env.BOLTWISE_CHROMIUM ?? "/usr/bin/chromium";

export function launchBrowser() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
}

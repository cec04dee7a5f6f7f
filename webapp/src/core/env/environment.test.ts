import { describe, expect, it } from "vitest";
import { browserOf, deviceOf, viewModeFor } from "./environment";
import { mediaUrl } from "./media";
import { applyRootClasses } from "./root-classes";

describe("environment values", () => {
  it.each([
    [639, false, "sm"],
    [640, false, "md"],
    [767, false, "md"],
    [768, false, "lg"],
    [1023, false, "lg"],
    [1024, false, "xl"],
    [1279, false, "xl"],
    [1280, false, "2xl"],
    [1920, true, "print"],
  ] as const)("a %i px window (printing: %s) is %s", (width, printing, mode) => {
    expect(viewModeFor(width, printing)).toBe(mode);
  });

  it.each([
    [
      "Mozilla/5.0 (iPhone) AppleWebKit Version/17.0 Mobile/15E148 Safari/604.1",
      "mobile",
      "Safari",
    ],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit Chrome/131.0 Safari/537.36", "desktop", "Chrome"],
    ["Mozilla/5.0 (Android 14; Tablet; rv:133.0) Gecko Firefox/133.0", "tablet", "Firefox"],
    [
      "Mozilla/5.0 (Windows NT 10.0; Trident/7.0; rv:11.0) like Gecko",
      "desktop",
      "Internet Explorer",
    ],
    ["curl/8.0", "desktop", "Unknown"],
  ])("%s is a %s running %s", (agent, device, browser) => {
    expect(deviceOf(agent)).toBe(device);
    expect(browserOf(agent)).toBe(browser);
  });

  it("puts the service address before relative media paths only", () => {
    expect(mediaUrl("/uploads/logo.png", "https://api.test")).toBe(
      "https://api.test/uploads/logo.png",
    );
    expect(mediaUrl("https://cdn.test/a.png", "https://api.test")).toBe("https://cdn.test/a.png");
  });

  it("keeps one view class and marks print pages", () => {
    const root = document.createElement("html");
    applyRootClasses("/worksheets/print", "lg", root);
    applyRootClasses("/worksheets/print", "xl", root);
    expect([...root.classList].sort()).toEqual(["print-mode", "view-xl"]);
    applyRootClasses("/customers", "sm", root);
    expect([...root.classList]).toEqual(["view-sm"]);
  });
});

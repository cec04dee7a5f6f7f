import { afterEach, describe, expect, it, vi } from "vitest";
import { isDesktopShell, showWindow } from "./bridge";

describe("shell bridge", () => {
  afterEach(() => {
    delete window.__BOLTWISE_SHELL__;
  });

  it("is absent in a plain browser and showWindow does nothing", async () => {
    expect(isDesktopShell()).toBe(false);
    await expect(showWindow()).resolves.toBeUndefined();
  });

  it("invokes show_window through the bridge and ignores a refusal", async () => {
    const invoke = vi.fn().mockRejectedValue(new Error("not allowed"));
    window.__BOLTWISE_SHELL__ = { invoke };
    expect(isDesktopShell()).toBe(true);
    await expect(showWindow()).resolves.toBeUndefined();
    expect(invoke).toHaveBeenCalledWith("show_window");
  });
});

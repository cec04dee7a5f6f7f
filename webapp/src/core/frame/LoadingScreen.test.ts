import { flushSync, mount, unmount } from "svelte";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import en from "../../i18n/en.json";
import fr from "../../i18n/fr.json";
import { setLanguage } from "../i18n/i18n";
import LoadingScreen from "./LoadingScreen.svelte";
import { LOADING_MESSAGE_COUNT, loadingMessageKey } from "./loading-messages";

const catalogue = (messages: Record<string, string>) =>
  Array.from({ length: LOADING_MESSAGE_COUNT }, (_, index) => messages[loadingMessageKey(index)]);

describe("loading screen", () => {
  let target: HTMLElement;
  let screen: ReturnType<typeof mount> | undefined;

  beforeAll(() => setLanguage("en"));
  beforeEach(() => {
    vi.useFakeTimers();
    target = document.body.appendChild(document.createElement("div"));
  });
  afterEach(() => {
    if (screen) unmount(screen);
    target.remove();
    vi.useRealTimers();
  });

  const shownMessage = () =>
    [...target.querySelectorAll('[data-testid="loading-message"]')].at(-1)?.textContent?.trim();

  it("has every message in both languages", () => {
    expect(catalogue(en).every(Boolean)).toBe(true);
    expect(catalogue(fr).every(Boolean)).toBe(true);
    expect(catalogue(en)[38]).toBe("Looking for the 10mm socket...");
    expect(catalogue(fr)[38]).toBe("Recherche de la clé de 10...");
  });

  it("changes to a different message every 2.5 s and offers help after 5 s", async () => {
    screen = mount(LoadingScreen, { target });
    flushSync();
    const messages = new Set(catalogue(en));
    const first = shownMessage();
    expect(messages.has(first ?? "")).toBe(true);

    await vi.advanceTimersByTimeAsync(2499);
    expect(shownMessage()).toBe(first);
    await vi.advanceTimersByTimeAsync(1 + 300);
    const second = shownMessage();
    expect(second).not.toBe(first);
    expect(messages.has(second ?? "")).toBe(true);

    expect(target.querySelector('[data-testid="loading-too-long"]')).toBeNull();
    await vi.advanceTimersByTimeAsync(5000 - 2800);
    const help = target.querySelector('[data-testid="loading-too-long"]');
    expect(help?.textContent).toContain("Loading taking too long?");
    expect(help?.querySelector("a")?.textContent).toBe("Contact us");
  });
});

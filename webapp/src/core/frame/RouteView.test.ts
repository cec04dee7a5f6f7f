import { flushSync, mount, unmount } from "svelte";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setLanguage } from "../i18n/i18n";
import { readLocation } from "../router/navigation";
import RouteView from "./RouteView.svelte";

const at = (path: string, visit = 0) => ({
  ...readLocation({ hash: `#${path}`, pathname: "/", search: "" }),
  visit,
});

describe("routed content", () => {
  let target: HTMLElement;
  let view: ReturnType<typeof mount> | undefined;

  beforeAll(() => setLanguage("en"));
  afterEach(() => {
    if (view) unmount(view);
    target.remove();
  });

  function show(path: string): void {
    target = document.body.appendChild(document.createElement("div"));
    view = mount(RouteView, { target, props: { location: at(path) } });
    flushSync();
  }

  it("loads the screen of the matching entry", async () => {
    show("/worksheets/print");
    await vi.waitFor(() =>
      expect(target.querySelector("[data-screen]")?.getAttribute("data-screen")).toBe(
        "PageWorksheetPrint",
      ),
    );
  });

  it("titles a placeholder with its translated name", async () => {
    show("/invoices");
    await vi.waitFor(() => expect(target.querySelector("h1")?.textContent).toBe("Invoices"));
  });

  it("shows the not-found page with the path when nothing matches", () => {
    show("/nowhere");
    expect(target.querySelector("h1")?.textContent).toBe("404. That's an error");
    expect(target.textContent).toContain("/nowhere");
  });
});

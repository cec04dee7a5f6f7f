import { flushSync, mount, unmount } from "svelte";
import { z } from "zod";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setLanguage } from "../i18n/i18n";
import { BoltwiseError } from "./boltwise-error";
import ErrorStack from "./ErrorStack.svelte";
import { validateWithCodes } from "./validation-codes";

function validationFailure(): BoltwiseError {
  const schema = z.object({
    customer: z.object({ mobile: z.string().min(1) }),
    code: z.string().min(1, "ERR_NOT_IN_CATALOGUE"),
  });
  try {
    validateWithCodes(schema, { customer: {}, code: "" });
  } catch (error) {
    return error as BoltwiseError;
  }
  throw new Error("expected a validation failure");
}

const serviceError = (type: string, message: string, details?: unknown) =>
  BoltwiseError.fromApiError({ type, message, source: "INTERNAL", details, correlationId: "c" });

describe("stacked error box", () => {
  let target: HTMLElement;
  let box: ReturnType<typeof mount> | undefined;

  beforeAll(async () => {
    await setLanguage("en");
  });

  afterEach(() => {
    if (box) unmount(box);
    target.remove();
  });

  function render(error: unknown, parent: HTMLElement = document.body): HTMLElement {
    target = parent.appendChild(document.createElement("div"));
    box = mount(ErrorStack, { target, props: { error } });
    flushSync();
    return target;
  }

  const title = () => target.querySelector(".title")?.textContent;
  const bullets = () => [...target.querySelectorAll("li")].map((item) => item.textContent);
  const lines = () =>
    [...target.querySelectorAll("p:not(.title)")].map((line) =>
      line.textContent?.replace(/\s+/g, " ").trim(),
    );

  it("lists validation issues with their texts, or the code when there is none", () => {
    render(validationFailure());
    expect(title()).toBe("Invalid data");
    expect(bullets()).toEqual(["Customer mobile number is required.", "ERR_NOT_IN_CATALOGUE"]);
  });

  it("lists a bare list of issues under the validation title", () => {
    render([{ path: ["email"], message: "ERR_INVALID_EMAIL" }]);
    expect(title()).toBe("Invalid data");
    expect(bullets()).toEqual(["Invalid email address."]);
  });

  it("shows field details with the field in bold", () => {
    render(
      serviceError("BAD_REQUEST", "Invalid body", [
        { field: "email", message: "ERR_EMAIL_ALREADY_EXISTS" },
        { message: "Too long" },
      ]),
    );
    expect(title()).toBe("Invalid request");
    expect(target.querySelector("strong")?.textContent).toBe("email:");
    expect(lines()).toEqual(["email: This email is already registered.", "Too long"]);
  });

  it("shows one translated line for other errors", () => {
    render(serviceError("CONFLICT", "ERR_PRODUCT_CODE_EXISTS"));
    expect(title()).toBe("Conflict");
    expect(lines()).toEqual(["This product code is already used by another product."]);
  });

  it.each(["INTERNAL", "UNDEFINED", "API_ERROR", "DATABASE_ERROR"])(
    "shows nothing for %s",
    (type) => {
      render(serviceError(type, "boom"));
      expect(target.querySelector(".error-stack")).toBeNull();
    },
  );

  it.each([null, undefined, "just text"])("shows nothing for %s", (error) => {
    render(error);
    expect(target.querySelector(".error-stack")).toBeNull();
  });

  it("scrolls its scrolling container back to the top", () => {
    const scroller = document.body.appendChild(document.createElement("div"));
    scroller.style.overflowY = "auto";
    const scrollTo = vi.fn();
    scroller.scrollTo = scrollTo as typeof scroller.scrollTo;

    render(serviceError("CONFLICT", "ERR_SLUG_RESERVED"), scroller);

    expect(scrollTo).toHaveBeenCalledWith({ top: 0, behavior: "smooth" });
    scroller.remove();
  });
});
